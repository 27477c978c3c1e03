"""The 49 images of the rules tree, 16 by 15 units each, in the order of the tree's image strip.

Shapes sit on whole units so that at 16 pixels the edges fall on pixel boundaries; outlines lie
outside the shapes (see `solid`), one unit wide.
"""

import math

from palette import *
from shapes import d_band, d_circle, d_ellipse, d_limb, d_poly, d_rect, d_star, outlined, solid
from svg import band, circle, clip_polygon, line, path, poly, polyline, rect

W, H = 16, 15
L = TREE_LINE


def crate():
    out = outlined(d_rect(2, 3, 12, 10), BLUE, L)
    out.append(rect(3.5, 4.5, 9, 7, BLUE_DARK, BLUE_LIGHT, 1))
    out.append(line(4, 11, 12, 5, BLUE_LIGHT, 1.4, cap="butt"))
    out.append(rect(2, 3, 12, 1, BLUE_LIGHT, extra='fill-opacity="0.6"'))
    return out


def letter_w():
    d = "M2.5,3 L4.8,12.5 L8,6.5 L11.2,12.5 L13.5,3"
    return [path(d, None, INK, 4.2, 'stroke-linecap="square" stroke-miterlimit="2"'),
            path(d, None, RED, 2.2, 'stroke-linecap="square" stroke-miterlimit="2"')]


def red_shape():
    d = ("M3,5.5 C2.5,2.5 6.5,1.5 8.5,3 C10.5,1 14.5,2.5 13,6.5 C14.5,9.5 12,13.5 9,12 "
         "C7,14 2.5,13 3.5,9.5 C1.5,8.5 1.5,6.5 3,5.5 Z")
    out = outlined(d, RED, L)
    out.append(path("M5,6 C5.5,4.5 7,4 8,4.5", None, "#d9695e", 1.2, 'stroke-linecap="round"'))
    return out


def folder_closed():
    back = "M2,13 V3 H6 L7.5,4.5 H14 V13 Z"
    out = outlined(back, YELLOW, L)
    out.append(rect(2, 6, 12, 1, YELLOW_DARK))
    out.append(rect(2, 7, 12, 1, "#f0d27e"))
    return out


def folder_open():
    back = "M2,13 V3 H6 L7.5,4.5 H13 V7 H2 Z"
    front = d_poly([(2, 13), (4, 7), (15, 7), (13, 13)])
    out = solid([(back, YELLOW_DARK), (front, YELLOW)], L)
    out.append(line(4.5, 8, 14, 8, "#f0d27e", 1, cap="butt"))
    return out


def wrench():
    """An open-ended spanner lying diagonally, its jaw up and to the right."""
    cx, cy, r, half, reach = 10.8, 4.6, 3.9, 1.25, 9.5
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)  # towards the jaw
    px, py = -uy, ux
    jaw = math.degrees(math.atan2(uy, ux))
    grip = jaw + 180
    spread = math.degrees(math.asin(half / r))
    gap = math.degrees(math.asin(1.35 / r))
    points = []

    def arc(a0, a1, steps=10):
        for i in range(steps + 1):
            t = math.radians(a0 + (a1 - a0) * i / steps)
            points.append((cx + r * math.cos(t), cy + r * math.sin(t)))

    arc(jaw + gap, grip - spread)
    ex, ey = cx - ux * reach, cy - uy * reach
    points.append((ex + px * half, ey + py * half))
    points.append((ex - ux * 0.8, ey - uy * 0.8))
    points.append((ex - px * half, ey - py * half))
    arc(grip + spread, jaw + 360 - gap)
    points.append((cx + ux * 0.2 - px * 1.35, cy + uy * 0.2 - py * 1.35))
    points.append((cx + ux * 0.2 + px * 1.35, cy + uy * 0.2 + py * 1.35))
    return [poly(points, STEEL, INK, 1), line(4.2, 11, 8.6, 6.6, STEEL_LIGHT, 0.8)]


def crosshairs():
    out = [circle(7.5, 7.5, 5, None, RED, 1.2)]
    for x1, y1, x2, y2 in ((7.5, 0, 7.5, 5), (7.5, 10, 7.5, 15), (0, 7.5, 5, 7.5), (10, 7.5, 15, 7.5)):
        out.append(line(x1, y1, x2, y2, INK, 1, cap="butt"))
    out.append(rect(7, 7, 1, 1, RED))
    return out


def coin_stacks():
    out = []
    stacks = [(11, [13, 10.5]), (5.5, [13, 10.5, 8, 5.5])]
    for cx, bases in stacks:
        for base in bases:
            side = d_rect(cx - 4, base - 2, 8, 1.5)
            bottom = d_ellipse(cx, base - 0.5, 4, 1.5)
            top = d_ellipse(cx, base - 2, 4, 1.5)
            out += solid([(side, YELLOW_DARK), (bottom, YELLOW_DARK), (top, YELLOW)], 0.75)
    return out


def game_map():
    p1 = [(1.5, 3.5), (5.5, 2), (5.5, 12), (1.5, 13.5)]
    p2 = [(5.5, 2), (10.5, 3.5), (10.5, 13.5), (5.5, 12)]
    p3 = [(10.5, 3.5), (14.5, 2), (14.5, 12), (10.5, 13.5)]
    out = solid([(d_poly(p1), PAPER), (d_poly(p2), "#d8d2bf"), (d_poly(p3), PAPER)], L)
    out.append(path("M2.5,5 C4,4 6,6 7.5,5 L8.5,8 C7,9.5 4,8 2.5,10 Z", GREEN))
    out.append(path("M10.5,8 C12,7.5 13,9 14.5,8.5 L14.5,12 L10.5,13.5 Z", BLUE_LIGHT))
    out.append(polyline([(3, 12), (6, 10.5), (9, 11), (12, 5)], RED, 0.9,
                        extra='stroke-dasharray="1.2,0.9"'))
    out.append(line(11, 4, 13, 6, RED, 1))
    out.append(line(13, 4, 11, 6, RED, 1))
    return out


def footprints():
    out = []
    for cx, cy in ((5, 8.5), (11, 4.5)):
        sole = d_ellipse(cx, cy, 2.2, 3)
        heel = d_ellipse(cx, cy + 5, 1.7, 1.5)
        out.append(path(sole, BROWN))
        out.append(path(heel, BROWN))
    return out


def computer():
    out = solid([(d_rect(2, 1, 12, 8.5), STEEL_LIGHT), (d_rect(6, 9.5, 4, 1.5), STEEL),
                 (d_poly([(1.5, 14), (3, 12), (13, 12), (14.5, 14)]), STEEL)], L)
    out.append(rect(3.5, 2.5, 9, 5.5, BLUE))
    out.append(rect(4.5, 3.5, 3, 1, BLUE_LIGHT))
    out.append(rect(4.5, 5, 5, 1, BLUE_LIGHT))
    out.append(line(4, 13, 12, 13, STEEL_DARK, 0.8, cap="butt", extra='stroke-dasharray="1,1"'))
    return out


def question_mark():
    d = "M4.8,5 C4.8,1.8 11.2,1.8 11.2,5 C11.2,7.2 8,7.2 8,9.8"
    return [path(d, None, INK, 4.4, 'stroke-linecap="round"'),
            path(d, None, BLUE, 2.4, 'stroke-linecap="round"'),
            circle(8, 13, 1.9, INK), circle(8, 13, 1.05, BLUE)]


def arrows_inward():
    c = 7.5
    out = []
    for rot in range(4):
        # an arrow coming from the top edge towards the centre, turned by rot quarters
        shape = [(7, 0), (8, 0), (8, 3), (10.5, 3), (7.5, 6), (4.5, 3), (7, 3)]
        turned = []
        for x, y in shape:
            dx, dy = x - c, y - c
            for _ in range(rot):
                dx, dy = -dy, dx
            turned.append((c + dx, c + dy))
        out.append(poly(turned, GREEN_DARK))
    return out


def lightning():
    pts = [(9.5, 0.5), (3, 8.5), (7, 8.5), (5, 14.5), (13, 5.5), (8.8, 5.5), (11.5, 0.5)]
    return outlined(d_poly(pts), YELLOW, L)


def letters_ai():
    a = "M1.5,13 L5,2.5 L8.5,13"
    return [path(a, None, BLUE_DARK, 2.2, 'stroke-linejoin="miter"'),
            line(3.3, 9.5, 6.7, 9.5, BLUE_DARK, 1.5, cap="butt"),
            rect(11, 2.5, 2, 10.5, BLUE_DARK), rect(9.5, 2, 5, 1.5, BLUE_DARK),
            rect(9.5, 12, 5, 1.5, BLUE_DARK)]


def light_bulb():
    glass = "M4.5,9 C2,7.5 2.5,1.5 7.5,1.5 C12.5,1.5 13,7.5 10.5,9 L10,10 H5 Z"
    out = solid([(glass, YELLOW), (d_rect(5, 10, 5, 3), STEEL), (d_rect(6.5, 13, 2, 1), STEEL_DARK)], L)
    out.append(line(5, 11.5, 10, 11.5, STEEL_DARK, 0.8, cap="butt"))
    out.append(path("M5,6 C4.5,4.5 5.5,3 7,3", None, WHITE, 1, 'stroke-linecap="round"'))
    return out


def globe():
    out = outlined(d_circle(7.5, 7.5, 6.5), BLUE_LIGHT, L)
    out.append(path("M3,4.5 C4.5,3 7,3 7.5,4.5 C8,6 6,6.5 6.5,8.5 C7,10.5 5,12 4,11 "
                    "C3,9.5 2,8 2,6.5 Z", GREEN))
    out.append(path("M9.5,2.5 C11.5,2.5 13.5,4.5 13.5,6.5 C12,7 11,5.5 10,6.5 C9,5.5 8.5,3.5 9.5,2.5 Z",
                    GREEN))
    out.append(path("M10.5,9 C12,8.5 13.5,9 13,10.5 C12,12.5 10,13 9.5,12 C9.5,11 10,10 10.5,9 Z",
                    GREEN))
    out.append(path(d_ellipse(7.5, 7.5, 3, 6.5), None, BLUE_DARK, 0.6))
    out.append(line(1, 7.5, 14, 7.5, BLUE_DARK, 0.6, cap="butt"))
    return out


# Flags: a 14 by 9 field inside a one-unit frame, 1..15 x 3..12.
FX0, FY0, FX1, FY1 = 1, 3, 15, 12


def flag(children):
    out = [rect(0.5, 2.5, 15, 10, None, INK, 1)]
    return children + out


def stripes_h(colours, rows):
    out, y = [], FY0
    for colour, n in zip(colours, rows):
        out.append(rect(FX0, y, FX1 - FX0, n, colour))
        y += n
    return out


def union_flag():
    out = [rect(FX0, FY0, 14, 9, BLUE_DARK)]
    cx, cy = 8, 7.5
    for (xa, ya, xb, yb) in ((FX0, FY0, FX1, FY1), (FX0, FY1, FX1, FY0)):
        dx, dy = xb - xa, yb - ya
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        ext = 3
        a = (xa - ux * ext, ya - uy * ext)
        b = (xb + ux * ext, yb + uy * ext)
        white = clip_polygon(band(a[0], a[1], b[0], b[1], 2.6), FX0, FY0, FX1, FY1)
        red = clip_polygon(band(a[0], a[1], b[0], b[1], 0.9), FX0, FY0, FX1, FY1)
        out.append(poly(white, WHITE))
        out.append(poly(red, RED))
    out.append(rect(FX0, 6, 14, 3, WHITE))
    out.append(rect(6.5, FY0, 3, 9, WHITE))
    out.append(rect(FX0, 6.75, 14, 1.5, RED))
    out.append(rect(7.25, FY0, 1.5, 9, RED))
    return flag(out)


def flag_germany():
    return flag(stripes_h([INK, "#cc2a1e", "#f2c230"], [3, 3, 3]))


def flag_france():
    return flag([rect(1, 3, 5, 9, "#2a4fa0"), rect(6, 3, 4, 9, WHITE), rect(10, 3, 5, 9, "#d2352b")])


def flag_ukraine():
    return flag(stripes_h(["#2f62b5", "#f2c230"], [5, 4]))


def flag_ussr():
    out = [rect(FX0, FY0, 14, 9, "#c62a1e")]
    out.append(path(d_star(4, 4.6, 1.3, 0.55, 5), "#f2c230"))
    out.append(path("M2.6,7.2 A2,2 0 1 0 5.6,6.4", None, "#f2c230", 0.9))
    out.append(line(2.8, 9.6, 5.3, 7, "#f2c230", 0.9))
    return flag(out)


def flag_greece():
    blue, out = "#2f62b5", []
    for i in range(9):
        out.append(rect(FX0, FY0 + i, 14, 1, blue if i % 2 == 0 else WHITE))
    out.append(rect(FX0, FY0, 5, 5, blue))
    out.append(rect(3, FY0, 1, 5, WHITE))
    out.append(rect(FX0, 5, 5, 1, WHITE))
    return flag(out)


def flag_turkey():
    red = "#cc2a1e"
    out = [rect(FX0, FY0, 14, 9, red), circle(6.2, 7.5, 3.2, WHITE), circle(7, 7.5, 2.55, red),
           path(d_star(10.4, 7.5, 1.6, 0.65, 5, turn=180), WHITE)]
    return flag(out)


def flag_spain():
    out = stripes_h(["#c62a1e", "#f2c230", "#c62a1e"], [2, 5, 2])
    out.append(rect(4, 6, 2, 3, "#a8461e"))
    return flag(out)


# Land vehicles seen from the side, facing right, standing on y = 13.


def tracks(x0, x1, top=10, bottom=13.5):
    return (d_rect(x0, top, x1 - x0, bottom - top, (bottom - top) / 2), TRACK)


def wheels_on_track(x0, x1, y=11.75):
    out = []
    x = x0 + 1.5
    while x <= x1 - 1.5:
        out.append(circle(x, y, 0.75, WHEEL))
        x += 2
    return out


def mini_tank(x0, x1, hull_top, turret, barrel_end, barrel_y, twin=False, thick=1.0, pods=False):
    tx0, tx1, ty = turret
    hull = d_poly([(x0, 10), (x0 + 0.5, hull_top), (x1 - 2, hull_top), (x1, 10)])
    tur = d_poly([(tx0, hull_top), (tx0 + 0.5, ty), (tx1 - 1, ty), (tx1, hull_top)])
    parts = [tracks(x0, x1), (hull, OLIVE), (tur, OLIVE_LIGHT)]
    if twin:
        parts.append((d_rect(tx1 - 1, barrel_y - thick - 0.25, barrel_end - tx1 + 1, thick), OLIVE_DARK))
        parts.append((d_rect(tx1 - 1, barrel_y + 0.75, barrel_end - tx1 - 0.5, thick), OLIVE_DARK))
    else:
        parts.append((d_rect(tx1 - 1, barrel_y, barrel_end - tx1 + 1, thick), OLIVE_DARK))
    if pods:
        parts.append((d_rect(tx0 - 1.5, ty + 0.5, 2, 2), OLIVE_DARK))
    out = solid(parts, 0.75)
    out += wheels_on_track(x0, x1)
    return out


def v_scud():
    parts = [(d_rect(1, 8.5, 13, 2.5), OLIVE), (d_rect(11, 6, 3.5, 5, 0.5), OLIVE_LIGHT),
             (d_limb(2, 7.5, 11.5, 1.5, 2.2), WHITE), (d_poly([(10.6, 1.2), (13.3, 0.6), (12, 3)]), RED)]
    out = solid(parts, 0.75)
    out += [circle(3.5, 12, 1.6, INK), circle(7.5, 12, 1.6, INK), circle(12, 12, 1.6, INK)]
    out += [circle(3.5, 12, 0.6, WHEEL), circle(7.5, 12, 0.6, WHEEL), circle(12, 12, 0.6, WHEEL)]
    out.append(rect(12.5, 7, 1.2, 1.5, WINDOW))
    return out


def v_light():
    return mini_tank(3, 12, 8, (5, 10, 5.5), 14.5, 6.5)


def v_heavy():
    return mini_tank(1.5, 13.5, 7.5, (3.5, 10, 4.5), 15, 5.8, twin=True, thick=0.9)


def v_medium():
    return mini_tank(2, 13, 8, (4, 10, 5), 15, 6)


def v_mammoth():
    return mini_tank(0.75, 14.5, 7, (3, 10.5, 3.5), 15.25, 4.6, twin=True, thick=1.1, pods=True)


def v_box_tracked(x0=2, x1=13, top=6.5):
    body = d_poly([(x0, 10), (x0, top), (x1 - 2, top), (x1, 8.5), (x1, 10)])
    return [tracks(x0, x1), (body, OLIVE)]


def v_jammer():
    parts = v_box_tracked()
    parts.append((d_rect(6.5, 3, 1, 3.5), STEEL_DARK))
    out = solid(parts, 0.75)
    out.append(path("M4,1.5 A4.5,4.5 0 0 0 10,4.5", None, INK, 2.4))
    out.append(path("M4,1.5 A4.5,4.5 0 0 0 10,4.5", None, STEEL_LIGHT, 1))
    out += wheels_on_track(2, 13)
    return out


def v_gap():
    parts = v_box_tracked()
    parts.append((d_rect(6.5, 2.5, 2, 4), STEEL_DARK))
    out = solid(parts, 0.75)
    out.append(path(d_ellipse(7.5, 3, 3.6, 1.4), None, INK, 2.2))
    out.append(path(d_ellipse(7.5, 3, 3.6, 1.4), None, BLUE_LIGHT, 0.9))
    out += wheels_on_track(2, 13)
    return out


def v_artillery():
    parts = [tracks(2, 12), (d_poly([(2, 10), (2.5, 7.5), (10, 7.5), (12, 10)]), OLIVE),
             (d_limb(6, 7.5, 14.5, 1.5, 1.3), OLIVE_DARK), (d_rect(4, 5.5, 4.5, 2.5), OLIVE_LIGHT)]
    out = solid(parts, 0.75)
    out += wheels_on_track(2, 12)
    return out


def v_harvester():
    bin_ = d_poly([(1, 9), (1.5, 4.5), (10, 4.5), (10, 9)])
    cab = d_poly([(10, 9.5), (10, 5.5), (13, 5.5), (14.5, 8), (14.5, 9.5)])
    parts = [(d_rect(1, 9, 13.5, 2.5), OLIVE_DARK), (bin_, OLIVE), (cab, OLIVE_LIGHT)]
    out = solid(parts, 0.75)
    out.append(path("M2,4.5 C3,3 4.5,3.5 5.5,3 C7,2.5 8,3.5 9.5,4.5 Z", YELLOW))
    out.append(rect(11, 6.5, 1.6, 1.5, WINDOW))
    for x in (3.5, 7.5, 12):
        out += [circle(x, 12, 1.7, INK), circle(x, 12, 0.65, WHEEL)]
    return out


def v_mcv():
    body = d_rect(1, 4, 10, 6.5)
    cab = d_poly([(11, 10.5), (11, 6), (13, 6), (14.5, 8.5), (14.5, 10.5)])
    parts = [(body, OLIVE), (cab, OLIVE_LIGHT), (d_rect(1, 10, 13.5, 1.5), OLIVE_DARK),
             (d_band(3, 4, 8, 1.2, 1), YELLOW)]
    out = solid(parts, 0.75)
    out.append(rect(2.5, 5.5, 3, 3, OLIVE_DARK))
    out.append(rect(6.5, 5.5, 3, 3, OLIVE_DARK))
    out.append(rect(11.8, 7, 1.4, 1.5, WINDOW))
    for x in (3.5, 7.5, 12):
        out += [circle(x, 12, 1.7, INK), circle(x, 12, 0.65, WHEEL)]
    return out


def v_jeep():
    body = d_poly([(1.5, 11), (1.5, 8), (9, 8), (10, 6.5), (11, 8), (14.5, 8.5), (14.5, 11)])
    parts = [(body, OLIVE), (d_rect(4, 6, 1, 2), STEEL_DARK), (d_rect(3, 5.5, 6, 1), STEEL_DARK)]
    out = solid(parts, 0.75)
    for x in (4, 12):
        out += [circle(x, 11.8, 1.9, INK), circle(x, 11.8, 0.75, WHEEL)]
    return out


def v_apc():
    body = d_poly([(1.5, 11), (1.5, 5.5), (10, 5.5), (14.5, 8.5), (14.5, 11)])
    out = solid([(body, OLIVE), (d_rect(4, 4, 3, 1.5), OLIVE_DARK)], 0.75)
    out.append(rect(3, 7, 1.5, 1.5, WINDOW))
    out.append(rect(6, 7, 1.5, 1.5, WINDOW))
    for x in (3.5, 7.5, 11.5):
        out += [circle(x, 12, 1.7, INK), circle(x, 12, 0.65, WHEEL)]
    return out


def v_minelayer():
    parts = [tracks(2, 14), (d_poly([(2, 10), (2, 6.5), (11, 6.5), (14, 9), (14, 10)]), OLIVE)]
    out = solid(parts, 0.75)
    out.append(rect(4, 7.5, 5, 1.5, OLIVE_DARK))
    out += wheels_on_track(2, 14)
    out += [path(d_ellipse(1.5, 13.5, 1.3, 0.8), "#4b4f46", INK, 0.5)]
    return out


def v_truck():
    cover = d_rect(1, 4, 9.5, 6.5, 1.5)
    cab = d_poly([(10.5, 10.5), (10.5, 6), (13, 6), (14.5, 8.5), (14.5, 10.5)])
    parts = [(cover, "#b9a774"), (cab, OLIVE), (d_rect(1, 10, 13.5, 1.5), OLIVE_DARK)]
    out = solid(parts, 0.75)
    out.append(line(4, 4.5, 4, 10, "#8e7f56", 0.7, cap="butt"))
    out.append(line(7.5, 4.5, 7.5, 10, "#8e7f56", 0.7, cap="butt"))
    out.append(rect(11.4, 7, 1.6, 1.5, WINDOW))
    for x in (3.5, 7.5, 12):
        out += [circle(x, 12, 1.7, INK), circle(x, 12, 0.65, WHEEL)]
    return out


DIGITS_3X5 = {"0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"]}


def binary_grid():
    out = [rect(0.5, 0.5, 15, 14, WHITE, STEEL_DARK, 1)]
    out += [line(5.5, 0.5, 5.5, 14.5, STEEL_DARK, 1, cap="butt"),
            line(10.5, 0.5, 10.5, 14.5, STEEL_DARK, 1, cap="butt"),
            line(0.5, 7.5, 15.5, 7.5, STEEL_DARK, 1, cap="butt")]
    for row, text in enumerate(("101", "010")):
        for col, ch in enumerate(text):
            x0, y0 = col * 5 + 2, row * 7 + 1.5
            for r, bits in enumerate(DIGITS_3X5[ch]):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        out.append(rect(x0 + c, y0 + r, 1, 1, GREEN_DARK if ch == "1" else BLUE_DARK))
    return out


def pointing_hand():
    cuff = d_rect(1, 5.5, 3, 7)
    fist = d_rect(4, 6, 6.5, 7, 1.5)
    finger = d_rect(8, 6, 6.5, 2.2, 1.1)
    thumb = d_rect(5.5, 4.2, 4, 2.2, 1.1)
    out = solid([(cuff, BLUE), (fist, SKIN), (finger, SKIN), (thumb, SKIN)], L)
    for y in (9, 11):
        out.append(line(6.5, y, 10, y, "#a57a52", 0.8, cap="round"))
    out.append(line(2.5, 5.5, 2.5, 12.5, BLUE_LIGHT, 0.8, cap="butt"))
    return out


def landscape():
    out = [rect(1, 2, 14, 11, "#a9c7e0")]
    out.append(circle(11.5, 5, 1.6, YELLOW))
    out.append(poly([(1, 10), (5, 4.5), (8, 8), (10, 6.5), (15, 11), (15, 13), (1, 13)], STEEL))
    out.append(poly([(5, 4.5), (6.5, 6.5), (5, 6), (3.8, 6.2)], WHITE))
    out.append(path("M1,11 C4,9 8,10.5 15,10 V13 H1 Z", GREEN))
    out.append(rect(0.5, 1.5, 15, 12, None, INK, 1))
    return out


def sheet_grid():
    sheet = "M2,0.5 H10 L14,4.5 V14.5 H2 Z"
    out = [path(sheet, WHITE, INK, 1)]
    for x in (5.5, 8.5, 11.5):
        out.append(line(x, 5.5, x, 12.5, BLUE_LIGHT, 1, cap="butt"))
    for y in (5.5, 7.5, 9.5, 11.5):
        out.append(line(3.5, y, 12.5, y, BLUE_LIGHT, 1, cap="butt"))
    out.append(rect(3.5, 2.5, 5, 1, STEEL_DARK))
    out.append(path("M10,0.5 V4.5 H14", PAPER, INK, 1))
    return out


GLYPHS_ABC = {"a": ["0110", "0001", "0111", "1001", "0111"],
              "b": ["1000", "1000", "1110", "1001", "1001", "1001", "1110"],
              "c": ["0111", "1000", "1000", "1000", "0111"]}


def letters_abc():
    out = []
    for i, ch in enumerate("abc"):
        rows = GLYPHS_ABC[ch]
        x0, y0 = 1 + i * 5, 11 - len(rows)
        for r, bits in enumerate(rows):
            for c, bit in enumerate(bits):
                if bit == "1":
                    out.append(rect(x0 + c, y0 + r, 1, 1, INK))
    return out


def dialog_window():
    out = [rect(0.5, 1.5, 15, 12, PAPER, INK, 1), rect(1, 2, 14, 3, BLUE),
           rect(12, 2.5, 2, 2, PAPER), rect(2, 3, 5, 1, BLUE_LIGHT),
           rect(2.5, 6.5, 7, 1, STEEL_DARK), rect(2.5, 8.5, 5, 1, STEEL_DARK),
           rect(9.5, 9.5, 4, 2.5, STEEL_LIGHT, INK, 1)]
    return out


def pistol():
    slide = d_rect(2, 3.5, 12.5, 3.5, 0.5)
    grip = d_poly([(3, 7), (7.5, 7), (6.5, 13.5), (2, 13.5), (2.5, 9)])
    guard = "M7.5,7 V10 H10 V7 Z"
    parts = [(slide, STEEL_DARK), (grip, BROWN), (d_rect(7.5, 7, 3, 1), STEEL_DARK)]
    # A dark gun in a dark outline vanishes on a dark palette: a light rim around the outline
    # keeps its shape there, and is all but unseen on a light one.
    out = [path(d, None, STEEL_LIGHT, L * 2 + 1.2) for d, _ in parts]
    out += solid(parts, L)
    out.append(path("M7.5,7.5 V9.5 H10 V7.5", None, INK, 1))
    out.append(rect(3, 4.5, 10.5, 1, STEEL))
    out.append(line(3, 10, 5.8, 10, "#5b412a", 0.8))
    return out


def bullet():
    case = d_rect(1, 5, 8.5, 5)
    rim = d_rect(1, 4.5, 1.2, 6)
    head = "M9.5,5.3 H11 C13.5,5.3 15,6.8 15,7.5 C15,8.2 13.5,9.7 11,9.7 H9.5 Z"
    out = solid([(case, YELLOW), (rim, YELLOW_DARK), (head, "#b8743e")], L)
    out.append(line(3, 6.3, 9, 6.3, "#f3d98a", 1, cap="butt"))
    return out


def explosion():
    outer = d_star(7.5, 7.5, 7.2, 3.8, 9, turn=-80)
    inner = d_star(7.5, 7.8, 4.3, 2.2, 7, turn=-60)
    out = outlined(outer, ORANGE, 0.8, RED_DARK)
    out.append(path(inner, YELLOW))
    out.append(circle(7.5, 8, 1.3, WHITE))
    return out


def dotted_line():
    return [rect(x, 7, 2, 2, INK) for x in (1, 5, 9, 13)]


def key_value():
    """A key row of the tree: one badge, the key's name on blue beside its value on white."""
    out = solid([(d_rect(1, 4, 14, 7, 1.5), WHITE), (d_rect(1, 4, 6, 7, 1.5), BLUE),
                 (d_rect(5, 4, 2, 7), BLUE)], L)
    out.append(rect(2.5, 7, 3, 1, WHITE))
    out.append(rect(8.5, 6, 5, 1, BLUE_DARK))
    out.append(rect(8.5, 8, 3, 1, BLUE_DARK))
    return out


def pencil():
    """A key row with an edit not yet applied: a pencil writing on the badge's value."""
    out = solid([(d_rect(1, 6, 14, 7, 1.5), WHITE), (d_rect(1, 6, 6, 7, 1.5), BLUE),
                 (d_rect(5, 6, 2, 7), BLUE)], L)
    out.append(rect(2.5, 9, 3, 1, WHITE))
    shaft = [(8.5, 10.5), (14, 1.5), (15.3, 2.4), (9.8, 11.4)]
    out.append(poly(shaft, ORANGE, INK, 0.8))
    out.append(poly([(8.5, 10.5), (9.8, 11.4), (8, 12.5)], INK))
    return out


# Drawn beside the strip: the key rows' own glyph, where the strip gives keys a folder, and the
# glyph of a key row whose edit is not applied yet.
KEY = key_value
PENDING = pencil

STRIP = [
    crate, letter_w, red_shape, folder_closed, folder_open, wrench, crosshairs, coin_stacks,
    game_map, footprints, computer, question_mark, arrows_inward, lightning, letters_ai, light_bulb,
    globe, union_flag, flag_germany, flag_france, flag_ukraine, flag_ussr, flag_greece,
    flag_turkey, flag_spain, v_scud, v_light, v_heavy, v_medium, v_mammoth, v_jammer, v_gap,
    v_artillery, v_harvester, v_mcv, v_jeep, v_apc, v_minelayer, v_truck, binary_grid,
    pointing_hand, landscape, sheet_grid, letters_abc, dialog_window, pistol, bullet, explosion,
    dotted_line,
]
assert len(STRIP) == 49
