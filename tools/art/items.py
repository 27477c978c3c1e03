"""The 78 unit and building pictures (69 of the base game, 9 of the expansion), 96 by 72 units, keyed by the item's entry id.

Units are seen from the side facing right, aircraft from above with the nose up (helicopters
from the side), buildings in a shallow oblique view. Every picture carries the item's section
code on a small plate in its top left corner. A fake building is the drawing of the real one
with its own code in yellow and a dashed frame.
"""

import font
from palette import *
from shapes import (d_band, d_circle, d_ellipse, d_limb, d_poly, d_rect, d_star, outlined,
                    solid)
from svg import (circle, document, ellipse, line, linear_gradient, path, poly, polyline,
                 rect)

W, H = 96, 72
LW = ITEM_LINE
GROUND_Y = 60
WATER_Y = 52

# --- picture frame ---------------------------------------------------------------------------


def backdrop(kind):
    defs = [linear_gradient("sky", [(0, SKY_TOP), (1, SKY_BOTTOM)])]
    out = [rect(0, 0, W, H, "url(#sky)")]
    if kind == "land":
        out.append(rect(0, GROUND_Y, W, H - GROUND_Y, GROUND))
        out.append(rect(0, GROUND_Y, W, 1, GROUND_DARK))
        for x, y in ((9, 66), (31, 69), (58, 65), (80, 68), (70, 70), (18, 63)):
            out.append(rect(x, y, 3, 1, GROUND_DARK, extra='fill-opacity="0.6"'))
    elif kind == "sea":
        out.append(rect(0, WATER_Y, W, H - WATER_Y, WATER))
        out.append(rect(0, WATER_Y, W, 1, WATER_LIGHT))
        for x, y in ((6, 58), (30, 63), (64, 60), (80, 67), (14, 68), (48, 69)):
            out.append(rect(x, y, 7, 1, WATER_LIGHT, extra='fill-opacity="0.7"'))
    elif kind == "shore":
        out.append(rect(0, WATER_Y, W, H - WATER_Y, WATER))
        out.append(rect(0, WATER_Y, W, 1, WATER_LIGHT))
        for x, y in ((52, 60), (70, 65), (58, 69), (84, 58)):
            out.append(rect(x, y, 7, 1, WATER_LIGHT, extra='fill-opacity="0.7"'))
    elif kind == "air":
        for cx, cy, s in ((18, 56, 1.0), (76, 16, 0.8)):
            out.append(path(cloud(cx, cy, s), WHITE, extra='fill-opacity="0.55"'))
    return defs, out


def cloud(cx, cy, s):
    return (f"M{cx - 12 * s},{cy} C{cx - 12 * s},{cy - 5 * s} {cx - 5 * s},{cy - 6 * s} {cx - 3 * s},{cy - 4 * s} "
            f"C{cx - 1 * s},{cy - 9 * s} {cx + 8 * s},{cy - 8 * s} {cx + 8 * s},{cy - 3 * s} "
            f"C{cx + 13 * s},{cy - 4 * s} {cx + 14 * s},{cy} {cx + 11 * s},{cy} Z")


def code_plate(code, fake=False):
    width = font.text_width(code) + 4
    out = [rect(2, 2, width, 11, INK, extra='fill-opacity="0.85"')]
    out.append(path(font.text_path(code, 4, 4), YELLOW if fake else WHITE))
    return out


def picture(item_id, draw):
    kind, code, body = draw()
    fake = item_id in FAKES
    defs, back = backdrop(kind)
    # a fake's frame is dashed: the plywood copy of the real building
    dashes = ' stroke-dasharray="5,3"' if fake else ""
    frame = [rect(0.5, 0.5, W - 1, H - 1, None, "#6f746b", 1, extra=dashes.strip() or None)]
    return document(W, H, back + body + code_plate(code, fake) + frame, defs)


def shade(points, colour, opacity=0.35):
    return poly(points, colour, extra=f'fill-opacity="{opacity}"')


def ground_shadow(cx, w, y=GROUND_Y):
    return ellipse(cx, y + 1, w / 2, 2.2, INK, extra='fill-opacity="0.18"')


# --- infantry ----------------------------------------------------------------------------------

CX = 44  # the soldier's centre line


def legs(cloth, boots=TRACK, stride=6):
    cx = CX
    return [(d_limb(cx - 2, 44, cx - stride, 56, 5.4), cloth),
            (d_limb(cx + 2, 44, cx + stride - 1, 56, 5.4), cloth),
            (d_rect(cx - stride - 3.5, 55, 7, 4.6, 1.2), boots),
            (d_rect(cx + stride - 3.5, 55, 8, 4.6, 1.2), boots)]


def torso(cloth, top=27, bottom=46):
    cx = CX
    return (d_poly([(cx - 6, top + 1), (cx - 3, top), (cx + 4, top), (cx + 6, top + 2),
                    (cx + 5, bottom), (cx - 5, bottom)]), cloth)


def head(cy=20, r=5.2):
    return (d_circle(CX + 1, cy, r), SKIN)


def helmet(colour, cy=20):
    cx = CX + 1
    return (f"M{cx - 6.8},{cy + 0.5} C{cx - 6.8},{cy - 8.5} {cx + 6.8},{cy - 8.5} {cx + 6.8},{cy + 0.5} Z",
            colour)


def arm(xa, ya, xb, yb, cloth, hand=True):
    parts = [(d_limb(xa, ya, xb, yb, 4.6), cloth)]
    if hand:
        parts.append((d_circle(xb, yb, 2.3), SKIN))
    return parts


def eye():
    return [rect(CX + 3.5, 19, 1.4, 1.4, INK)]


def soldier(cloth, hat):
    return solid(legs(cloth) + [torso(cloth), head()] + ([hat] if hat else []), LW)


def rifle_soldier():
    body = soldier(OLIVE, helmet(OLIVE_DARK))
    rifle = solid([(d_band(CX - 8, 41, CX + 24, 31, 2.6), BROWN),
                   (d_band(CX + 14, 34, CX + 30, 29, 1.6), STEEL_DARK)], 0.9)
    arms = solid(arm(CX - 1, 30, CX + 4, 39, OLIVE_LIGHT) + arm(CX + 3, 30, CX + 13, 34, OLIVE_LIGHT), LW)
    belt = [rect(CX - 5, 40, 10, 2, OLIVE_DARK)]
    return "land", "E1", [ground_shadow(CX, 26)] + body + belt + eye() + rifle + arms


def rocket_soldier():
    body = soldier(OLIVE, helmet(OLIVE_DARK))
    tube = solid([(d_band(CX - 16, 32, CX + 24, 20, 5.5), OLIVE_DARK),
                  (d_band(CX + 21, 20.9, CX + 27, 19.1, 4), STEEL_DARK),
                  (d_rect(CX - 2, 26, 3, 5), OLIVE_DARK)], LW)
    tip = [path(d_poly([(CX + 27, 17), (CX + 33, 17.6), (CX + 28, 22)]), RED, INK, 0.9)]
    arms = solid(arm(CX - 1, 30, CX + 5, 31, OLIVE_LIGHT) + arm(CX + 3, 30, CX + 9, 25, OLIVE_LIGHT), LW)
    return "land", "E3", [ground_shadow(CX, 26)] + body + eye() + tube + tip + arms


def flamethrower():
    tanks = solid([(d_rect(CX - 14, 27, 6, 16, 3), RED), (d_rect(CX - 10, 28, 5, 15, 2.5), RED)], LW)
    body = soldier(OLIVE, helmet(OLIVE_DARK))
    mask = [path(d_rect(CX + 2, 20, 5, 4, 1.5), STEEL_DARK, INK, 0.8)]
    gun = solid([(d_band(CX - 2, 40, CX + 20, 36, 3), STEEL_DARK)], 0.9)
    hose = [path(f"M{CX - 9},42 C{CX - 9},50 {CX},46 {CX + 1},40", None, INK, 1.4)]
    flame = [path(f"M{CX + 20},34 C{CX + 28},28 {CX + 34},34 {CX + 46},30 C{CX + 40},36 {CX + 46},40 "
                  f"{CX + 36},40 C{CX + 30},41 {CX + 26},40 {CX + 20},38 Z", ORANGE, RED_DARK, 0.9),
             path(f"M{CX + 21},35 C{CX + 27},33 {CX + 31},36 {CX + 38},34 C{CX + 33},38 {CX + 27},38 "
                  f"{CX + 21},37 Z", YELLOW)]
    arms = solid(arm(CX - 1, 30, CX + 2, 39, OLIVE_LIGHT) + arm(CX + 3, 30, CX + 12, 37, OLIVE_LIGHT), LW)
    return "land", "E4", [ground_shadow(CX, 30)] + tanks + body + mask + hose + gun + flame + arms


def engineer():
    cloth = "#5a7593"
    hat = (f"M{CX - 5.5},19 C{CX - 5.5},11 {CX + 7.5},11 {CX + 7.5},19 H{CX + 10} V21 H{CX - 6} Z", YELLOW)
    body = soldier(cloth, hat)
    kit = solid([(d_rect(CX + 9, 40, 12, 9, 1), RED_DARK), (d_rect(CX + 12, 37.5, 6, 3, 1), STEEL_DARK)], LW)
    wrench_ = solid([(d_band(CX - 10, 42, CX - 3, 32, 2.2), STEEL), (d_circle(CX - 2.5, 31, 2.8), STEEL)], 0.9)
    arms = solid(arm(CX - 1, 30, CX - 3, 39, "#7590ae", hand=False) +
                 [(d_circle(CX - 3, 39.5, 2.3), SKIN)] + arm(CX + 3, 30, CX + 12, 38, "#7590ae"), LW)
    return "land", "E6", [ground_shadow(CX, 30)] + body + eye() + kit + wrench_ + arms


def spy():
    coat = BROWN_LIGHT
    cx = CX
    legs_ = [(d_limb(cx - 2, 48, cx - 5, 56, 4.8), TRACK), (d_limb(cx + 2, 48, cx + 4, 56, 4.8), TRACK),
             (d_rect(cx - 8.5, 55, 7, 4.6, 1.2), INK), (d_rect(cx + 1.5, 55, 8, 4.6, 1.2), INK)]
    coat_shape = (d_poly([(cx - 6, 28), (cx - 3, 27), (cx + 4, 27), (cx + 6, 29), (cx + 8, 50), (cx - 8, 50)]), coat)
    hat = (f"M{cx - 9},18 H{cx + 11} V19.6 H{cx - 9} Z M{cx - 4.5},18 C{cx - 4.5},10.5 {cx + 6.5},10.5 "
           f"{cx + 6.5},18 Z", INK)
    body = solid(legs_ + [coat_shape, head(21), (hat[0], "#3b3f3a")], LW)
    belt = [rect(cx - 6.2, 38, 13, 2, "#5e4630"), line(cx + 1, 29, cx + 1, 49, "#8f6e4a", 1)]
    collar = [poly([(cx - 3, 27), (cx + 1, 33), (cx + 4, 27)], "#8f6e4a")]
    arms = solid(arm(cx + 1, 30, cx + 7, 41, "#b99468"), LW)
    pistol = solid([(d_rect(cx + 6, 38, 10, 3, 0.5), STEEL_DARK),
                    (d_poly([(cx + 6, 40.5), (cx + 9.5, 40.5), (cx + 8.5, 44), (cx + 5.5, 44)]), STEEL_DARK)], 0.9)
    return "land", "SPY", [ground_shadow(CX, 24)] + body + belt + collar + [rect(CX + 3.5, 20, 1.4, 1.4, INK)] + pistol + arms


def thief():
    cloth = "#4a4d52"
    cap = (f"M{CX - 5.8},19 C{CX - 5.8},11.5 {CX + 7.8},11.5 {CX + 7.8},19 Z", "#2f3136")
    sack = solid([(f"M{CX - 8},30 C{CX - 22},26 {CX - 24},44 {CX - 13},46 C{CX - 6},47 {CX - 4},38 {CX - 8},30 Z",
                   "#b59a6a")], LW)
    tie = [path(f"M{CX - 10},29 L{CX - 7},26 L{CX - 5},30", "#8e7548", INK, 0.9)]
    body = soldier(cloth, cap)
    mask = [rect(CX + 1, 18, 6.2, 3, INK), rect(CX + 3.5, 19, 1.4, 1, WHITE)]
    dollar = [path(font.text_path("S", CX - 17, 34), "#6a5734"), rect(CX - 15, 33, 1, 9, "#6a5734")]
    arms = solid(arm(CX - 1, 30, CX - 7, 31, "#5d6066") + arm(CX + 3, 30, CX + 11, 37, "#5d6066"), LW)
    return "land", "THF", [ground_shadow(CX - 4, 34)] + sack + tie + dollar + body + mask + arms


def commando():
    top, pants = "#8b8a55", OLIVE_DARK
    cx = CX
    hair = (f"M{cx - 6},23 C{cx - 8},12 {cx + 6},11 {cx + 6.5},18 L{cx - 1},17 L{cx - 3},26 Z", "#6b3f22")
    body = solid(legs(pants) + [torso(top), head(), hair], LW)
    bandana = [rect(cx - 5, 16, 11.5, 2.2, RED), poly([(cx - 5, 16.5), (cx - 10, 20), (cx - 8.5, 15.5)], RED)]
    belts = [line(cx - 5, 29, cx + 5, 44, "#5e4630", 1.6), rect(cx - 5, 42, 10, 2, "#5e4630")]
    guns = solid([(d_rect(cx + 11, 29.5, 11, 3, 0.5), STEEL_DARK),
                  (d_poly([(cx + 11, 32), (cx + 14.5, 32), (cx + 13.5, 35.5), (cx + 10.5, 35.5)]), STEEL_DARK),
                  (d_rect(cx + 11, 36.5, 11, 3, 0.5), STEEL_DARK),
                  (d_poly([(cx + 11, 39), (cx + 14.5, 39), (cx + 13.5, 42.5), (cx + 10.5, 42.5)]), STEEL_DARK)], 0.9)
    arms = solid(arm(cx - 1, 30, cx + 12, 39, SKIN) + arm(cx + 3, 29, cx + 12, 32, SKIN), LW)
    return "land", "E7", [ground_shadow(CX, 26)] + body + bandana + belts + eye() + guns + arms


def medic():
    cloth = OLIVE
    body = soldier(cloth, helmet(WHITE))
    cross = [rect(CX - 1, 12.5, 4, 1.4, RED), rect(CX + 0.3, 11.2, 1.4, 4, RED)]
    band = [rect(CX - 5.5, 30, 4.5, 4, WHITE), rect(CX - 4, 30.8, 1.5, 2.4, RED), rect(CX - 4.9, 31.3, 3.3, 1.4, RED)]
    bag = solid([(d_rect(CX + 9, 39, 11, 9, 1.5), WHITE)], LW)
    bag_cross = [rect(CX + 13.5, 40.5, 2, 6, RED), rect(CX + 11.5, 42.5, 6, 2, RED)]
    arms = solid(arm(CX + 3, 30, CX + 10, 39, OLIVE_LIGHT), LW)
    return "land", "MEDI", [ground_shadow(CX, 30)] + body + eye() + cross + band + bag + bag_cross + arms


def dog():
    fur, saddle, far = "#a27a4f", "#4a3a2a", "#7d5c3a"
    far_legs = [(d_limb(34, 44, 29, 57, 4.2), far), (d_limb(58, 44, 63, 57, 4.2), far)]
    near = [(d_limb(38, 44, 37, 57, 4.6), fur), (d_limb(55, 44, 56, 57, 4.6), fur)]
    paws = [(d_rect(25.5, 55.5, 6, 3.5, 1.5), far), (d_rect(59.5, 55.5, 6, 3.5, 1.5), far),
            (d_rect(34.5, 55.5, 6, 3.5, 1.5), fur), (d_rect(53.5, 55.5, 6.5, 3.5, 1.5), fur)]
    body = (d_ellipse(46, 39, 17, 7.5), fur)
    neck = (d_limb(58, 38, 64, 29, 8), fur)
    head_ = (d_ellipse(66, 27, 6.5, 5), fur)
    snout = (d_poly([(68, 24), (78, 27), (78.5, 30), (68, 31)]), fur)
    ear = (d_poly([(61.5, 25), (62.5, 16), (67, 23)]), saddle)
    tail = (f"M30,37 C24,36 20,38 16,44 C19,42 24,40 30,41 Z", fur)
    out = [ground_shadow(46, 44)] + solid(far_legs + paws + [tail, body, neck, head_, snout, ear] + near, LW)
    out.append(path("M32,35 C38,30 52,30 58,34 C52,37 40,37 32,35 Z", saddle))
    out.append(rect(77, 26.5, 2, 2, INK))
    out.append(rect(66, 24.5, 1.6, 1.6, INK))
    out.append(path("M60,33 L64,28", None, RED, 2.2))
    out.append(line(71, 31, 77, 31, "#5b3c24", 0.9))
    return "land", "DOG", out


# --- land vehicles -----------------------------------------------------------------------------


def track_unit(x0, x1, top, bottom=GROUND_Y - 0.5):
    """A track run with its road wheels; returns (silhouette parts, details)."""
    h = bottom - top
    parts = [(d_rect(x0, top, x1 - x0, h, h / 2), TRACK)]
    details = []
    r = h / 2 - 1.6
    count = max(3, int((x1 - x0 - 2 * r) // (2 * r + 1.5)) + 1)
    step = (x1 - x0 - 2 * r - 3) / (count - 1)
    for i in range(count):
        x = x0 + r + 1.5 + i * step
        details.append(circle(x, top + h / 2, r, WHEEL, INK, 0.8))
        details.append(circle(x, top + h / 2, r * 0.35, STEEL_DARK))
    details.append(line(x0 + h / 2, top + 0.9, x1 - h / 2, top + 0.9, "#555850", 1, cap="butt",
                        extra='stroke-dasharray="1.5,1.5"'))
    return parts, details


def wheel(x, r=5, y=None):
    y = GROUND_Y - r if y is None else y
    return [circle(x, y, r, TRACK, INK, LW), circle(x, y, r * 0.45, WHEEL), circle(x, y, r * 0.15, INK)]


def tank(x0, x1, track_top, hull_top, turret, barrels, pods=False, colour=OLIVE):
    """A tank facing right. turret = (left, right, top); barrels = (end x, [centre ys], thickness)."""
    tx0, tx1, ty = turret
    end, ys, thick = barrels
    track_parts, track_details = track_unit(x0, x1, track_top)
    hull = d_poly([(x0 - 1, track_top + 3), (x0 + 1, hull_top), (x1 - 9, hull_top),
                   (x1 + 1, track_top + 1), (x1 - 1, track_top + 3)])
    tur = d_poly([(tx0, hull_top), (tx0 + 2, ty + 2), (tx0 + 5, ty), (tx1 - 5, ty), (tx1, ty + 4),
                  (tx1, hull_top)])
    parts = track_parts + [(hull, colour)]
    barrel_parts = []
    for y in ys:
        barrel_parts.append((d_rect(tx1 - 2, y - thick / 2, end - tx1 - 2, thick), OLIVE_DARK))
        barrel_parts.append((d_rect(end - 5, y - thick / 2 - 0.8, 5, thick + 1.6, 0.5), OLIVE_DARK))
    pod_parts = []
    if pods:
        pod_parts = [(d_rect(tx0 - 3, ty + 1, 10, 7, 1), OLIVE_DARK)]
    out = [ground_shadow((x0 + x1) / 2, x1 - x0 + 6)]
    out += solid(parts, LW) + track_details
    out.append(line(x0 + 2, track_top + 2.5, x1 - 2, track_top + 2.5, OLIVE_DARK, 1.2, cap="butt"))
    out += solid(barrel_parts, LW * 0.8)
    out += solid([(tur, OLIVE_LIGHT)] + pod_parts, LW)
    out.append(line(tx0 + 5, ty + 2, tx1 - 5, ty + 2, "#b3bd88", 1.2, cap="butt"))
    if pods:
        for i in range(3):
            out.append(circle(tx0 - 0.5 + i * 3, ty + 4.5, 1.1, RED))
    out.append(rect((tx0 + tx1) / 2 - 4, ty - 2.5, 6, 2.5, OLIVE_DARK, INK, 0.8))
    return out


def light_tank():
    return "land", "1TNK", tank(26, 62, 50, 43, (33, 53, 35), (80, [39], 2.4))


def medium_tank():
    return "land", "2TNK", tank(22, 66, 49, 41, (29, 55, 32), (85, [37], 3))


def heavy_tank():
    return "land", "3TNK", tank(16, 70, 48, 39, (24, 56, 28), (88, [32.5, 37.5], 3))


def mammoth_tank():
    return "land", "4TNK", tank(8, 76, 46, 35, (20, 60, 22), (92, [28, 34], 3.8), pods=True)


def truck_chassis(x0, x1, cab_x, cab_top, colour=OLIVE, wheels_at=None, r=5.5, bed_top=47):
    chassis = d_rect(x0, bed_top, x1 - x0, GROUND_Y - r - bed_top + 2)
    cab = d_poly([(cab_x, GROUND_Y - r), (cab_x, cab_top), (x1 - 6, cab_top), (x1, cab_top + 8),
                  (x1, GROUND_Y - r)])
    return [(chassis, OLIVE_DARK), (cab, colour)], (wheels_at or [])


def scud_launcher():
    parts, _ = truck_chassis(10, 84, 68, 36)
    rail = (d_band(18, 44, 64, 26, 4), STEEL_DARK)
    missile = (d_limb(16, 41, 70, 19, 6), WHITE)
    out = [ground_shadow(47, 76)] + solid(parts + [rail], LW)
    out += solid([missile, (d_poly([(66, 18), (78, 13.5), (71, 24.5)]), RED),
                  (d_poly([(18, 36), (13, 33), (16, 41)]), STEEL_DARK),
                  (d_poly([(20, 43), (15, 47), (22, 45)]), STEEL_DARK)], LW)
    out.append(line(30, 34.5, 32, 39.5, RED, 1.6, cap="butt"))
    out += solid([(d_band(40, 46, 46, 34, 3), STEEL_DARK)], 0.9)
    out.append(rect(75, 39, 5, 5, WINDOW))
    for x in (19, 33, 74):
        out += wheel(x, 5.5)
    return "land", "V2RL", out


def tracked_box(x0=18, x1=74, top=36, track_top=49, colour=OLIVE):
    track_parts, details = track_unit(x0, x1, track_top)
    body = d_poly([(x0 - 1, track_top + 3), (x0, top), (x1 - 12, top), (x1 + 1, track_top - 2),
                   (x1 - 1, track_top + 3)])
    return track_parts + [(body, colour)], details


def radar_jammer():
    parts, details = tracked_box()
    mast = (d_rect(44, 20, 3, 17), STEEL_DARK)
    out = [ground_shadow(46, 62)] + solid(parts + [mast], LW) + details
    dish = "M30,10 C34,22 48,26 60,22 L56,18 C48,20 38,17 34,8 Z"
    out += outlined(dish, STEEL_LIGHT, LW)
    out.append(line(45, 19, 37, 12, INK, 1.2))
    for r in (6, 10, 14):
        out.append(path(f"M{64 + r * 0.2},{14 - r * 0.8} A{r},{r} 0 0 1 {64 + r * 0.2},{14 + r * 0.8}",
                        None, BLUE, 1.6, 'stroke-linecap="round" stroke-dasharray="2,2"'))
    out.append(rect(24, 40, 8, 4, OLIVE_DARK))
    return "land", "MRJ", out


def gap_generator_vehicle():
    parts, details = tracked_box()
    pylon = (d_rect(42, 16, 6, 21), STEEL_DARK)
    out = [ground_shadow(46, 62)] + solid(parts + [pylon], LW) + details
    for y, rx in ((18, 15), (26, 11)):
        out.append(path(d_ellipse(45, y, rx, 3.5), None, INK, 4))
        out.append(path(d_ellipse(45, y, rx, 3.5), None, BLUE_LIGHT, 1.8))
    out.append(circle(45, 13, 3.5, BLUE, INK, LW))
    out.append(rect(24, 40, 8, 4, OLIVE_DARK))
    return "land", "MGG", out


def artillery():
    track_parts, details = track_unit(16, 70, 49)
    hull = d_poly([(15, 52), (17, 43), (62, 43), (71, 48), (69, 52)])
    barrel = (d_band(44, 37, 88, 13, 3.2), OLIVE_DARK)
    brake = (d_band(84, 15.2, 90, 11.9, 5), OLIVE_DARK)
    shield = (d_poly([(36, 43), (38, 33), (50, 31), (54, 43)]), OLIVE_LIGHT)
    out = [ground_shadow(43, 60)] + solid(track_parts + [(hull, OLIVE)], LW) + details
    out += solid([barrel, brake, (d_limb(40, 40, 52, 35, 6), OLIVE_DARK)], LW * 0.8)
    out += solid([shield], LW)
    out.append(line(20, 45, 60, 45, OLIVE_DARK, 1.2, cap="butt"))
    return "land", "ARTY", out


def harvester():
    hopper = (d_poly([(8, 48), (10, 26), (60, 26), (62, 48)]), OLIVE)
    cab = (d_poly([(62, 50), (62, 30), (76, 30), (84, 40), (84, 50)]), OLIVE_LIGHT)
    chassis = (d_rect(6, 46, 80, 7), OLIVE_DARK)
    scoop = (d_poly([(84, 46), (90, 44), (92, 55), (84, 54)]), STEEL_DARK)
    out = [ground_shadow(48, 84)] + solid([hopper, cab, chassis, scoop], LW)
    ore = "M12,26 C16,18 22,22 26,18 C31,14 36,20 42,17 C48,15 52,21 58,26 Z"
    out += outlined(ore, YELLOW, 0.9)
    for x, y in ((20, 22), (34, 20), (48, 21)):
        out.append(circle(x, y, 1.5, YELLOW_DARK))
    for x in (14, 30, 46):
        out.append(rect(x, 30, 2, 14, OLIVE_DARK))
    out.append(poly([(66, 33), (75, 33), (80, 40), (66, 40)], WINDOW))
    for x in (18, 40, 72):
        out += wheel(x, 6.5)
    return "land", "HARV", out


def construction_vehicle():
    box = (d_rect(8, 22, 52, 26, 1), OLIVE)
    cab = (d_poly([(62, 50), (62, 30), (76, 30), (86, 40), (86, 50)]), OLIVE_LIGHT)
    chassis = (d_rect(6, 46, 82, 7), OLIVE_DARK)
    boom = (d_band(20, 22, 50, 10, 3), YELLOW)
    out = [ground_shadow(48, 84)] + solid([box, cab, chassis, boom, (d_rect(15, 17, 8, 6), YELLOW)], LW)
    for x in range(12, 58, 8):
        out.append(poly([(x, 42), (x + 4, 42), (x + 1, 46), (x - 3, 46)], INK))
    out.append(rect(8, 42, 52, 0.8, INK))
    out.append(rect(13, 27, 18, 10, OLIVE_DARK, INK, 0.8))
    out.append(rect(36, 27, 18, 10, OLIVE_DARK, INK, 0.8))
    out.append(line(50, 10, 50, 20, INK, 1))
    out.append(rect(48, 20, 4, 3, STEEL_DARK, INK, 0.8))
    out.append(poly([(66, 33), (75, 33), (81, 40), (66, 40)], WINDOW))
    for x in (18, 38, 74):
        out += wheel(x, 6.5)
    return "land", "MCV", out


def jeep():
    body = (d_poly([(16, 52), (16, 40), (46, 40), (52, 34), (56, 40), (76, 42), (80, 46), (80, 52)]), OLIVE)
    gun = [(d_rect(32.5, 31, 2, 9), STEEL_DARK), (d_rect(27, 27.5, 11, 4, 1), STEEL_DARK),
           (d_rect(37, 28.6, 15, 1.8), STEEL_DARK), (d_rect(50, 28, 3, 3), STEEL_DARK),
           (d_rect(28.5, 31, 5, 3.5), OLIVE_DARK)]
    out = [ground_shadow(48, 64)] + solid([body] + gun, LW)
    out.append(line(52, 34, 50, 40, WINDOW, 2))
    out.append(rect(18, 43, 12, 3, OLIVE_DARK))
    out += solid([(d_rect(8, 41, 8, 9, 2), TRACK)], LW)
    for x in (28, 68):
        out += wheel(x, 7)
    return "land", "JEEP", out


def personnel_carrier():
    body = (d_poly([(12, 51), (12, 30), (58, 30), (82, 44), (82, 51)]), OLIVE)
    out = [ground_shadow(48, 72)] + solid([body, (d_rect(26, 25, 10, 5), OLIVE_DARK),
                                          (d_rect(34, 26, 14, 2.5), STEEL_DARK)], LW)
    for x in (18, 30, 42):
        out.append(rect(x, 35, 6, 5, WINDOW))
    out.append(line(12, 44, 80, 44, OLIVE_DARK, 1.2, cap="butt"))
    out.append(line(58, 30, 58, 44, OLIVE_DARK, 1, cap="butt"))
    for x in (22, 44, 68):
        out += wheel(x, 7)
    return "land", "APC", out


def minelayer():
    parts, details = tracked_box(20, 78, 35)
    out = [ground_shadow(48, 62)] + solid(parts + [(d_poly([(10, 53), (20, 44), (21, 52)]), STEEL_DARK)], LW) + details
    out.append(rect(28, 39, 20, 6, OLIVE_DARK, INK, 0.8))
    for x in (30, 36, 42):
        out.append(circle(x + 2, 42, 2, "#4b4f46"))
    for x in (6, 14):
        out += outlined(d_ellipse(x, 58, 3.5, 1.6), "#4b4f46", 0.9)
        out.append(rect(x - 0.8, 55.5, 1.6, 1.2, YELLOW))
    return "land", "MNLY", out


# --- ships -------------------------------------------------------------------------------------


def hull(x0, x1, deck, keel, bow_rise=4, stern_cut=2):
    """A hull facing right between the deck line and the keel line, cut off at the water."""
    return d_poly([(x0, deck), (x1 - 10, deck), (x1, deck - bow_rise), (x1 - 8, keel), (x0 + stern_cut, keel)])


def waterline(out, x0, x1):
    out.append(rect(x0, WATER_Y, x1 - x0, H - WATER_Y, WATER, extra='fill-opacity="0.55"'))
    out.append(rect(x0 - 2, WATER_Y, x1 - x0 + 4, 1.2, WATER_LIGHT))


def gun_turret(x, y, length, facing=1, size=7, barrels=1):
    """A naval gun house standing on the deck at y, its barrels pointing fore or aft."""
    parts = []
    front = x + size * 0.7 * facing
    for i in range(barrels):
        by = y - 4.6 + i * 2.4 - (barrels - 1) * 1.2
        start, end = (front - 1, front + length) if facing > 0 else (front - length, front + 1)
        parts.append((d_rect(start, by, end - start, 1.7), STEEL_DARK))
    parts.append((d_poly([(x - size, y), (x - size * 0.7, y - 6.5), (x + size * 0.7, y - 6.5),
                          (x + size, y)]), STEEL))
    return parts


def submarine():
    body = "M8,50 C8,45 20,43 40,43 H70 C80,43 90,46 90,50 C90,54 80,56 70,56 H20 C10,56 8,54 8,50 Z"
    sail = d_poly([(38, 44), (41, 32), (54, 32), (56, 44)])
    out = solid([(body, STEEL_DARK), (sail, STEEL_DARK), (d_rect(48, 24, 1.6, 9), INK),
                 (d_rect(8, 44, 3, 10), STEEL_DARK)], LW)
    out.append(rect(0, WATER_Y + 1, W, H - WATER_Y - 1, WATER, extra='fill-opacity="0.6"'))
    out.append(rect(0, WATER_Y, W, 1.2, WATER_LIGHT))
    out.append(line(42, 36, 53, 36, STEEL, 1, cap="butt"))
    out.append(path("M90,52 C84,50 80,52 74,51", None, WHITE, 1.2, 'stroke-linecap="round"'))
    return "sea", "SS", out


def destroyer():
    out = []
    body = hull(6, 90, 42, 56)
    parts = [(body, STEEL), (d_rect(30, 32, 28, 10), STEEL_LIGHT), (d_rect(36, 24, 14, 8), STEEL_LIGHT),
             (d_rect(52, 25, 6, 8, 0.5), STEEL_DARK), (d_rect(42, 10, 1.6, 14), INK),
             (d_rect(38, 14, 10, 1.4), INK)]
    parts += gun_turret(70, 42, 10, size=5.5) + gun_turret(18, 42, 8, facing=-1, size=5)
    out += solid(parts, LW)
    out.append(rect(6, 42, 78, 1.5, STEEL_DARK))
    for x in (33, 38, 43, 48, 53):
        out.append(rect(x, 35, 2.5, 2.5, WINDOW))
    out.append(rect(38, 26, 10, 2.5, WINDOW))
    out.append(rect(24, 37, 5, 5, "#4b5863", INK, 0.8))
    waterline(out, 4, 92)
    return "sea", "DD", out


def cruiser():
    out = []
    body = hull(3, 93, 40, 56, bow_rise=5)
    parts = [(body, STEEL), (d_rect(32, 28, 30, 12), STEEL_LIGHT), (d_rect(38, 18, 16, 10), STEEL_LIGHT),
             (d_rect(56, 18, 7, 10, 0.5), STEEL_DARK), (d_rect(45, 4, 1.8, 14), INK),
             (d_rect(40, 8, 12, 1.4), INK)]
    parts += gun_turret(74, 40, 12, size=7, barrels=2) + gun_turret(20, 40, 12, facing=-1, size=7, barrels=2)
    out += solid(parts, LW)
    out.append(rect(3, 40, 84, 1.6, STEEL_DARK))
    for x in range(35, 60, 5):
        out.append(rect(x, 32, 2.5, 2.5, WINDOW))
    out.append(rect(40, 21, 12, 2.5, WINDOW))
    waterline(out, 2, 94)
    return "sea", "CA", out


def transport_ship():
    out = []
    body = d_poly([(6, 40), (78, 40), (90, 44), (86, 56), (8, 56)])
    ramp = d_poly([(78, 40), (90, 30), (92, 32), (86, 44)])
    parts = [(body, STEEL), (ramp, STEEL_DARK), (d_rect(8, 24, 16, 16), STEEL_LIGHT),
             (d_rect(12, 16, 8, 8), STEEL_LIGHT), (d_rect(15, 8, 1.6, 8), INK)]
    out += solid(parts, LW)
    out.append(rect(26, 36, 50, 4, STEEL_DARK))
    for x in (11, 16):
        out.append(rect(x, 28, 3, 3, WINDOW))
    out.append(rect(13, 18, 6, 2.5, WINDOW))
    for x in range(30, 72, 10):
        out.append(rect(x, 36.8, 6, 2.4, OLIVE))
    waterline(out, 4, 92)
    return "sea", "LST", out


def gun_boat():
    out = []
    body = d_poly([(16, 44), (74, 44), (88, 38), (80, 54), (18, 54)])
    cabin = d_poly([(36, 44), (38, 34), (56, 34), (62, 44)])
    parts = [(body, STEEL), (cabin, STEEL_LIGHT), (d_rect(46, 26, 1.4, 8), INK)]
    parts += gun_turret(70, 44, 8, size=4.5)
    parts += [(d_poly([(22, 44), (24, 36), (30, 36), (32, 44)]), STEEL_DARK)]
    out += solid(parts, LW)
    out.append(poly([(40, 36), (55, 36), (58, 41), (40, 41)], WINDOW))
    out.append(rect(16, 44, 62, 1.5, STEEL_DARK))
    waterline(out, 14, 90)
    out.append(path("M14,53 C10,50 6,53 2,51", None, WHITE, 1.4, 'stroke-linecap="round"'))
    out.append(path("M16,55 C11,57 6,55 2,57", None, WHITE, 1.2, 'stroke-linecap="round"'))
    return "sea", "PT", out


# --- aircraft ----------------------------------------------------------------------------------

PLANE = "#8f9aa4"
PLANE_DARK = "#68737d"
PLANE_LIGHT = "#b9c2ca"


def mirrored(points, axis=48):
    """Points given for the left half of a symmetrical plane, closed over the centre line."""
    right = [(2 * axis - x, y) for x, y in reversed(points)]
    return points + right


def air_shadow(d):
    return path(d, INK, extra=f'fill-opacity="0.12" transform="translate(5,6)"')


def bomber():
    wings = d_poly(mirrored([(48, 28), (8, 34), (8, 40), (48, 40)]))
    tail = d_poly(mirrored([(48, 58), (30, 62), (30, 66), (48, 66)]))
    body = d_rect(43, 8, 10, 60, 5)
    engines = [(d_rect(x, 22, 7, 18, 3), PLANE_DARK) for x in (26, 63)]
    out = [air_shadow(wings), air_shadow(body)]
    out += solid([(wings, PLANE), (tail, PLANE)] + engines + [(body, PLANE_LIGHT)], LW)
    for x in (29.5, 66.5):
        out.append(path(d_ellipse(x, 20, 7, 1.4), None, INK, 1, 'stroke-opacity="0.6"'))
        out.append(circle(x, 21, 1.6, INK))
    out.append(path(d_ellipse(48, 13, 3, 4), WINDOW))
    out.append(line(48, 20, 48, 60, PLANE, 1.2, cap="butt"))
    out.append(rect(46, 46, 4, 2, RED))
    return "air", "BADR", out


def spy_plane():
    wings = d_poly(mirrored([(48, 30), (5, 33), (4, 36), (48, 37)]))
    tail = d_poly(mirrored([(48, 60), (36, 62), (36, 65), (48, 65)]))
    body = d_rect(45, 10, 6, 56, 3)
    fin = d_rect(47, 54, 2, 12)
    out = [air_shadow(wings), air_shadow(body)]
    out += solid([(wings, INK), (tail, INK), (body, "#4a5159"), (fin, INK)], LW, "#15181b")
    out.append(path(d_ellipse(48, 16, 1.8, 3.5), "#7f9bb5"))
    out += [rect(22, 33, 3, 2, "#4a5159"), rect(71, 33, 3, 2, "#4a5159")]
    return "air", "U2", out


def jet():
    wings = d_poly(mirrored([(48, 26), (20, 50), (20, 54), (48, 50)]))
    tails = d_poly(mirrored([(48, 54), (34, 64), (34, 67), (48, 66)]))
    body = f"M48,4 C52,10 53,16 53,24 V66 H43 V24 C43,16 44,10 48,4 Z"
    out = [air_shadow(wings), air_shadow(body)]
    out += solid([(wings, PLANE), (tails, PLANE), (body, PLANE_LIGHT),
                  (d_rect(38, 52, 3, 12), PLANE_DARK), (d_rect(55, 52, 3, 12), PLANE_DARK)], LW)
    out.append(path(d_ellipse(48, 17, 2.4, 6), WINDOW))
    out.append(path(d_star(32, 46, 3, 1.2, 5), RED))
    out.append(path(d_star(64, 46, 3, 1.2, 5), RED))
    for x in (28, 68):
        out.append(rect(x - 1, 41, 2, 6, STEEL_DARK))
    return "air", "MIG", out


def prop_plane():
    wings = d_poly(mirrored([(48, 24), (14, 28), (12, 34), (48, 36)]))
    tail = d_poly(mirrored([(48, 56), (34, 58), (34, 63), (48, 63)]))
    body = "M48,10 C52,10 53,14 53,22 L51,64 H45 L43,22 C43,14 44,10 48,10 Z"
    out = [air_shadow(wings), air_shadow(body)]
    out += solid([(wings, PLANE), (tail, PLANE), (body, PLANE_LIGHT), (d_rect(47, 56, 2, 10), PLANE_DARK)], LW)
    out.append(path(d_ellipse(48, 8, 10, 1.6), None, INK, 1.1, 'stroke-opacity="0.55"'))
    out.append(circle(48, 9.5, 2, INK))
    out.append(path(d_ellipse(48, 24, 2.4, 4.5), WINDOW))
    out.append(path(d_star(27, 30, 3, 1.2, 5), RED))
    out.append(path(d_star(69, 30, 3, 1.2, 5), RED))
    return "air", "YAK", out


def rotor(y, x0, x1, hub):
    return [line(x0, y, x1, y, INK, 2.2), rect(hub - 2, y, 4, 4, INK)]


def longbow():
    body = ("M24,38 C24,32 30,28 40,28 H56 C64,28 70,32 74,38 L76,44 C72,46 64,46 56,46 H40 "
            "C30,46 24,44 24,38 Z")
    boom = d_poly([(28, 34), (6, 36), (6, 40), (28, 42)])
    fin = d_poly([(4, 26), (9, 26), (10, 40), (5, 40)])
    parts = [(boom, OLIVE), (fin, OLIVE), (body, OLIVE), (d_rect(42, 24, 16, 5, 2), OLIVE_DARK),
             (d_band(76, 42, 86, 44, 2), STEEL_DARK), (d_rect(46, 42, 16, 3), OLIVE_DARK)]
    out = solid(parts, LW)
    out.append(path("M56,29 C62,29 67,31 70,36 H58 Z", WINDOW))
    out.append(path("M46,29 H54 V35 H46 Z", WINDOW))
    out += solid([(d_rect(44, 44, 20, 4, 1.5), STEEL_DARK)] +
                 [(d_rect(44 + i * 7, 48, 5, 2.5, 1), RED) for i in range(3)], 0.9)
    out += [line(36, 46, 34, 54, INK, 1.3), line(64, 46, 66, 54, INK, 1.3)]
    out += [circle(34, 55, 2.5, TRACK, INK, 0.9), circle(66, 55, 2.5, TRACK, INK, 0.9)]
    out += rotor(21, 6, 92, 50)
    out.append(path(d_ellipse(7, 33, 1.5, 6), None, INK, 1.4))
    return "air", "HELI", out


def hind():
    body = ("M20,38 C20,30 28,26 38,26 H58 C68,26 76,30 80,38 L82,46 C76,48 68,50 58,50 H38 "
            "C28,50 20,46 20,38 Z")
    boom = d_poly([(26, 33), (5, 34), (5, 39), (26, 42)])
    fin = d_poly([(3, 25), (8, 25), (9, 39), (4, 39)])
    parts = [(boom, "#7c7a52"), (fin, "#7c7a52"), (body, "#7c7a52"), (d_rect(34, 21, 26, 6, 2), OLIVE_DARK)]
    out = solid(parts, LW)
    out.append(path("M66,30 C72,31 76,34 78,38 H68 Z", WINDOW))
    out.append(path("M72,40 C76,41 79,43 81,45 H73 Z", WINDOW))
    for x in (34, 41, 48):
        out.append(rect(x, 32, 4, 4, WINDOW))
    out += solid([(d_band(34, 40, 60, 41, 3), STEEL_DARK), (d_rect(32, 42, 8, 4, 1.5), RED_DARK),
                  (d_rect(52, 42, 8, 4, 1.5), RED_DARK)], 0.9)
    out += [line(30, 49, 28, 55, INK, 1.3), line(70, 48, 72, 55, INK, 1.3)]
    out += [circle(28, 56, 2.6, TRACK, INK, 0.9), circle(72, 56, 2.6, TRACK, INK, 0.9)]
    out += rotor(18, 4, 94, 47)
    out.append(path(d_ellipse(6, 32, 1.5, 6), None, INK, 1.4))
    out.append(path(d_star(24, 38, 2.8, 1.1, 5), RED))
    return "air", "HIND", out


# --- buildings ---------------------------------------------------------------------------------

BASE_Y = 64  # the front edge of a building on the ground
SLANT = 0.6  # how far up the receding edges climb per unit across


def block(x, w, h, d, base=BASE_Y, front=CONCRETE, top=CONCRETE_LIGHT, side=CONCRETE_DARK):
    """An oblique box: front face from x to x + w standing on `base`, receding by d."""
    dy = d * SLANT
    y = base - h
    return [(d_rect(x, y, w, h), front),
            (d_poly([(x, y), (x + d, y - dy), (x + w + d, y - dy), (x + w, y)]), top),
            (d_poly([(x + w, base), (x + w, y), (x + w + d, y - dy), (x + w + d, base - dy)]), side)]


def block_edges(x, w, h, d, base=BASE_Y):
    y = base - h
    return [line(x, y, x + w, y, INK, 0.7, cap="butt"), line(x + w, y, x + w, base, INK, 0.7, cap="butt")]


def building(x, w, h, d, base=BASE_Y, **colours):
    return solid(block(x, w, h, d, base, **colours), LW) + block_edges(x, w, h, d, base)


def footing(x0, x1, base=BASE_Y):
    return ellipse((x0 + x1) / 2, base + 0.5, (x1 - x0) / 2 + 4, 2.5, INK, extra='fill-opacity="0.18"')


def windows(x0, y, count, step=7, w=4, h=4):
    return [rect(x0 + i * step, y, w, h, WINDOW) for i in range(count)]


def hazard_stripes(x, y, w, h=3):
    out = [rect(x, y, w, h, YELLOW)]
    for sx in range(int(x), int(x + w), 4):
        out.append(poly([(sx, y + h), (sx + 2, y), (min(sx + 4, x + w), y), (min(sx + 2, x + w), y + h)], INK))
    return out


def red_star(cx, cy, r, colour=RED):
    return path(d_star(cx, cy, r, r * 0.4, 5), colour)


def cylinder(cx, base, r, h, body=CONCRETE, cap=CONCRETE_LIGHT, dome=0.0):
    ry = r * 0.35
    top = base - h
    d = (f"M{cx - r},{top} V{base} A{r},{ry} 0 0 0 {cx + r},{base} V{top} Z")
    parts = [(d, body), (d_ellipse(cx, top, r, ry), cap)]
    if dome:
        parts.append((f"M{cx - r},{top} C{cx - r},{top - dome} {cx + r},{top - dome} {cx + r},{top} Z", cap))
    return parts


def flag_on_pole(x, top, colour, emblem=None):
    out = solid([(d_rect(x, top, 1.6, 26), INK), (d_poly([(x + 1.6, top), (x + 15, top + 1.5), (x + 14, top + 8), (x + 1.6, top + 8)]), colour)], 0.8)
    if emblem:
        out.append(emblem)
    return out


def iron_curtain():
    out = [footing(10, 84)] + building(10, 56, 16, 14, front=CONCRETE_DARK, top=CONCRETE, side="#75736a")
    device = "M22,48 C22,22 60,22 60,48 Z"
    out += outlined(device, RED_DARK, LW)
    out.append(path("M28,48 C28,30 54,30 54,48 Z", RED))
    out.append(path("M34,48 C34,38 48,38 48,48 Z", "#e06a4f"))
    for x in (16, 62):
        out += solid([(d_rect(x - 2, 28, 4, 20), STEEL_DARK), (d_circle(x, 27, 3.5), STEEL)], LW)
    out.append(path("M16,27 C24,14 34,22 41,17 C48,12 56,20 62,27", None, "#e06a4f", 1.4,
                    'stroke-dasharray="3,2"'))
    out += windows(18, 53, 6, 7, 4, 3)
    return "land", "IRON", out


def allied_tech_center():
    out = [footing(12, 80)] + building(12, 50, 26, 14, front="#a9b4bf", top="#cdd5dc", side="#7f8c98")
    out += windows(17, 44, 6, 7.5, 4.5, 5)
    out.append(rect(12, 55, 50, 2.5, BLUE))
    dish = "M54,10 C50,22 58,32 72,32 L66,26 C60,24 57,18 58,12 Z"
    out += solid([(d_rect(64, 26, 3, 10), STEEL_DARK)], LW)
    out += outlined(dish, STEEL_LIGHT, LW)
    out.append(line(62, 22, 54, 16, INK, 1.2))
    out.append(circle(53.5, 15.5, 1.5, RED))
    out += solid([(d_rect(20, 27, 10, 4), STEEL)], 0.9)
    return "land", "ATEK", out


def chronosphere():
    out = [footing(14, 82)] + building(14, 56, 10, 12, front="#a9b4bf", top="#cdd5dc", side="#7f8c98")
    out += solid([(d_poly([(30, 54), (36, 40), (58, 40), (64, 54)]), STEEL_DARK)], LW)
    out += outlined(d_circle(47, 26, 16), BLUE_LIGHT, LW)
    out.append(path("M33,20 C40,26 54,26 61,20 M31,30 C40,36 54,36 63,30", None, BLUE, 1.2))
    out.append(path(d_ellipse(47, 26, 6, 16), None, BLUE, 1.2))
    out.append(path(d_ellipse(47, 27, 24, 5), None, INK, 3.6))
    out.append(path(d_ellipse(47, 27, 24, 5), None, YELLOW, 1.6))
    out.append(path("M40,16 C42,13 45,12 48,12", None, WHITE, 1.6, 'stroke-linecap="round"'))
    return "land", "PDOX", out


def weapons_factory():
    out = [footing(8, 86)]
    out += building(8, 62, 30, 16)
    out += solid([(d_rect(16, 16, 8, 8), CONCRETE_DARK)], LW)
    out.append(rect(20, 38, 40, 26, TRACK, INK, 0.9))
    for y in range(41, 64, 4):
        out.append(line(21, y, 59, y, "#55584f", 1, cap="butt"))
    out += hazard_stripes(20, 35, 40)
    out += windows(62.5, 40, 1, 0, 5, 8)
    out.append(rect(8, 30, 62, 2.5, BLUE))
    return "land", "WEAP", out


def shipyard():
    out = []
    out += solid(block(6, 70, 6, 14, base=60, front=CONCRETE, top=CONCRETE_LIGHT, side=CONCRETE_DARK), LW)
    hull_ = "M24,48 H70 L78,42 L76,54 H28 Z"
    out += outlined(hull_, STEEL_DARK, LW)
    for x in range(32, 72, 6):
        out.append(line(x, 44, x, 53, STEEL_LIGHT, 1, cap="butt"))
    out += solid([(d_rect(14, 18, 4, 36), YELLOW), (d_rect(80, 14, 4, 34), YELLOW),
                  (d_rect(12, 14, 74, 5), YELLOW)], LW)
    out.append(rect(46, 19, 6, 4, TRACK, INK, 0.8))
    out.append(line(49, 23, 49, 40, INK, 1))
    out += [rect(46, 40, 6, 2, STEEL_DARK)]
    out.append(rect(6, 54, 70, 1.5, BLUE))
    return "shore", "SYRD", out


def sub_pen():
    out = []
    out += solid(block(10, 64, 22, 14, base=58, front=CONCRETE_DARK, top=CONCRETE, side="#75736a"), LW)
    out += block_edges(10, 64, 22, 14, base=58)
    out.append(path("M24,58 V48 C24,40 60,40 60,48 V58 Z", "#1e2226", INK, 1))
    out.append(poly([(36, 58), (38, 49), (46, 49), (48, 58)], STEEL_DARK))
    out.append(rect(10, 38, 64, 3, RED))
    out.append(red_star(66, 47, 4))
    out.append(rect(8, WATER_Y, 80, 1.2, WATER_LIGHT))
    return "shore", "SPEN", out


def pillbox_shape(base=BASE_Y):
    return (f"M20,{base} L24,{base - 16} C28,{base - 24} 66,{base - 24} 70,{base - 16} L74,{base} Z")


def pill_box():
    out = [footing(20, 74)] + outlined(pillbox_shape(), CONCRETE, LW)
    out.append(path(f"M26,{BASE_Y - 17} C32,{BASE_Y - 22} 62,{BASE_Y - 22} 68,{BASE_Y - 17}", None,
                    CONCRETE_LIGHT, 2))
    out.append(rect(34, BASE_Y - 13, 26, 3.5, "#1e2226"))
    out.append(line(20, BASE_Y - 5, 74, BASE_Y - 5, CONCRETE_DARK, 1.2, cap="butt"))
    out += solid([(d_rect(56, BASE_Y - 12.5, 14, 2), STEEL_DARK)], 0.8)
    return "land", "PBOX", out


def camo_pill_box():
    out = [footing(20, 74)] + outlined(pillbox_shape(), CONCRETE_DARK, LW)
    bushes = [(26, 48, 8), (40, 44, 9), (56, 45, 9), (68, 51, 7), (22, 58, 6), (72, 59, 6), (48, 40, 6)]
    for cx, cy, r in bushes:
        out += outlined(f"M{cx - r},{cy + r * 0.5} C{cx - r},{cy - r} {cx + r},{cy - r} {cx + r},{cy + r * 0.5} Z",
                        GREEN, 0.9, GREEN_DARK)
    for cx, cy, r in bushes[:4]:
        out.append(circle(cx - r * 0.3, cy - r * 0.2, r * 0.3, "#7ba655"))
    out.append(rect(36, BASE_Y - 13, 22, 3.5, "#1e2226"))
    return "land", "HBOX", out


def tesla_coil():
    out = [footing(30, 70)] + building(30, 30, 10, 10, front=CONCRETE_DARK, top=CONCRETE, side="#75736a")
    out += solid([(d_rect(41, 24, 10, 31), STEEL_DARK)], LW)
    for y in range(28, 54, 5):
        out.append(path(d_ellipse(46, y, 8, 2.2), "#b86f3c", INK, 0.8))
    out += outlined(d_circle(46, 17, 7), STEEL, LW)
    out.append(circle(44, 15, 2, STEEL_LIGHT))
    for pts in ([(52, 13), (60, 10), (58, 6), (68, 2)], [(40, 12), (32, 9), (34, 5), (24, 3)],
                [(53, 20), (62, 22), (60, 27), (72, 30)]):
        out.append(polyline(pts, BLUE, 2.6))
        out.append(polyline(pts, WHITE, 1))
    return "land", "TSLA", out


def gun_turret_building():
    out = [footing(20, 80)] + building(20, 50, 10, 12)
    out += solid([(d_rect(56, 38, 34, 4), OLIVE_DARK), (d_rect(84, 37, 6, 6, 0.5), OLIVE_DARK)], LW)
    out += outlined(f"M30,{BASE_Y - 10} C30,28 62,28 62,{BASE_Y - 10} Z", OLIVE, LW)
    out.append(path("M36,40 C38,34 46,32 52,33", None, OLIVE_LIGHT, 2, 'stroke-linecap="round"'))
    return "land", "GUN", out


def aa_gun():
    out = [footing(18, 80)] + building(18, 50, 8, 12)
    out += solid([(d_band(44, 44, 76, 10, 3), OLIVE_DARK), (d_band(50, 46, 82, 12, 3), OLIVE_DARK)], LW)
    out += solid([(d_poly([(32, 56), (36, 40), (56, 36), (62, 56)]), OLIVE)], LW)
    out.append(rect(40, 46, 14, 3, OLIVE_DARK))
    return "land", "AGUN", out


def flame_turret():
    out = [footing(20, 80)] + building(20, 50, 8, 12, front=CONCRETE_DARK, top=CONCRETE, side="#75736a")
    out += solid([(d_rect(58, 40, 14, 5, 1), STEEL_DARK)], LW)
    out += outlined(f"M28,{BASE_Y - 8} C28,30 64,30 64,{BASE_Y - 8} Z", RED_DARK, LW)
    out.append(path("M34,44 C36,38 44,35 50,36", None, "#c75a4a", 2, 'stroke-linecap="round"'))
    out.append(path("M72,40 C78,34 84,38 92,33 C88,40 94,44 86,46 C80,47 76,45 72,45 Z", ORANGE, RED_DARK, 0.9))
    out.append(path("M73,41 C78,39 82,41 86,39 C83,43 78,44 73,44 Z", YELLOW))
    return "land", "FTUR", out


def construction_yard():
    out = [footing(8, 74)] + building(8, 48, 22, 14)
    out += building(14, 20, 8, 8, base=BASE_Y - 22, front=CONCRETE_DARK, top=CONCRETE, side="#75736a")
    out.append(rect(28, 48, 16, 16, TRACK, INK, 0.9))
    out += hazard_stripes(28, 45, 16)
    out += windows(12, 48, 2, 7, 4, 5)
    out += windows(48, 48, 1, 0, 4, 5)
    mast = [(d_rect(70, 14, 5, 50), YELLOW), (d_rect(30, 10, 62, 4), YELLOW), (d_rect(24, 8, 10, 8), CONCRETE_DARK)]
    out += solid(mast, LW)
    for y in range(18, 62, 6):
        out.append(line(70, y, 75, y + 5, YELLOW_DARK, 1, cap="butt"))
    for x in range(38, 90, 5):
        out.append(line(x, 10, x + 4, 14, YELLOW_DARK, 1, cap="butt"))
    out.append(line(86, 14, 86, 32, INK, 1))
    out.append(path("M86,32 V36 C86,38 89,38 89,36", None, INK, 1.4))
    return "land", "FACT", out


def refinery():
    out = [footing(6, 90)] + building(6, 54, 24, 12)
    out += solid(cylinder(72, BASE_Y, 10, 30, dome=6), LW)
    out += solid([(d_rect(18, 18, 6, 22), CONCRETE_DARK)], LW)
    out.append(path("M22,14 C26,8 32,12 36,6", None, WHITE, 3, 'stroke-linecap="round" stroke-opacity="0.8"'))
    out.append(rect(30, 48, 22, 16, TRACK, INK, 0.9))
    out += hazard_stripes(30, 45, 22)
    out += windows(10, 48, 2, 8, 5, 5)
    out.append(rect(62, 44, 20, 4, YELLOW))
    ore = "M2,64 C4,56 10,54 14,58 C18,54 24,58 26,64 Z"
    out += outlined(ore, YELLOW, 0.9)
    return "land", "PROC", out


def storage_silo():
    out = [footing(18, 80)]
    for cx in (34, 62):
        out += solid(cylinder(cx, BASE_Y, 13, 30, dome=8), LW)
        out.append(rect(cx - 13, BASE_Y - 20, 26, 4, YELLOW))
        out.append(line(cx - 13, BASE_Y - 8, cx + 13, BASE_Y - 8, CONCRETE_DARK, 1, cap="butt"))
        out.append(line(cx - 7, BASE_Y - 30, cx - 7, BASE_Y - 1, CONCRETE_LIGHT, 2, cap="butt"))
    return "land", "SILO", out


def helipad():
    out = [footing(10, 86)]
    top = [(8, 56), (26, 38), (90, 38), (72, 56)]
    out += solid([(d_poly(top), CONCRETE), (d_poly([(8, 56), (72, 56), (72, 62), (8, 62)]), CONCRETE_DARK),
                  (d_poly([(72, 56), (90, 38), (90, 44), (72, 62)]), "#75736a")], LW)
    out.append(poly([(14, 54), (28, 40), (84, 40), (70, 54)], None, YELLOW, 1.2))
    # an H painted on the pad, skewed with it
    def sk(x, y):
        return (x + (56 - y) * 1.0, y)
    h_parts = [[(38, 53), (42, 53), (42, 41), (38, 41)], [(58, 53), (62, 53), (62, 41), (58, 41)],
               [(42, 49), (58, 49), (58, 45), (42, 45)]]
    for part in h_parts:
        out.append(poly([sk(x, y) for x, y in part], WHITE))
    out += building(4, 12, 18, 6, base=BASE_Y - 2, front="#a9b4bf", top="#cdd5dc", side="#7f8c98")
    out.append(rect(6, 48, 8, 3, WINDOW))
    return "land", "HPAD", out


def radar_dome():
    out = [footing(14, 80)] + building(14, 56, 16, 12)
    out += outlined(f"M22,{BASE_Y - 16} C22,12 70,12 70,{BASE_Y - 16} Z", WHITE, LW)
    out.append(path(f"M34,{BASE_Y - 16} C34,24 58,24 58,{BASE_Y - 16}", None, STEEL_LIGHT, 1.2))
    out.append(path(f"M24,36 C36,32 56,32 68,36", None, STEEL_LIGHT, 1.2))
    out.append(line(46, 22, 46, 48, STEEL_LIGHT, 1.2))
    out += solid([(d_rect(45, 10, 2, 10), INK)], 0.6)
    out.append(circle(46, 9, 1.6, RED))
    out += windows(18, 54, 7, 7.5, 4, 4)
    return "land", "DOME", out


def gap_generator():
    out = [footing(28, 70)] + building(30, 34, 10, 10, front="#a9b4bf", top="#cdd5dc", side="#7f8c98")
    out += solid([(d_poly([(40, 54), (44, 22), (50, 22), (54, 54)]), STEEL_DARK)], LW)
    for y, rx in ((14, 22), (24, 16), (33, 11)):
        out.append(path(d_ellipse(47, y, rx, 4), None, INK, 4.2))
        out.append(path(d_ellipse(47, y, rx, 4), None, BLUE_LIGHT, 2))
    out += outlined(d_circle(47, 8, 4), BLUE, LW)
    out.append(rect(30, 58, 34, 2, BLUE))
    return "land", "GAP", out


def sam_site():
    out = [footing(14, 84)] + building(14, 60, 8, 14)
    out += solid([(d_rect(38, 44, 20, 12), STEEL_DARK), (d_band(34, 46, 70, 22, 5), STEEL),
                  (d_band(40, 50, 76, 26, 5), STEEL)], LW)
    for (xa, ya, xb, yb) in ((36, 38, 70, 15), (42, 42, 76, 19)):
        out += solid([(d_limb(xa, ya, xb, yb, 5), WHITE)], LW)
        out.append(poly([(xb - 1, yb - 3), (xb + 5, yb - 4.5), (xb + 2, yb + 1.5)], RED, INK, 0.8))
    return "land", "SAM", out


def missile_silo():
    out = [footing(6, 92)] + building(6, 74, 8, 16)
    out.append(poly([(26, 56), (34, 50), (62, 50), (54, 56)], "#1e2226"))
    out += solid([(d_poly([(26, 56), (14, 44), (22, 40), (34, 50)]), CONCRETE_DARK),
                  (d_poly([(54, 56), (66, 46), (74, 46), (62, 50)]), CONCRETE_DARK)], LW)
    body = "M40,54 V18 C40,10 44,4 46,2 C48,4 52,10 52,18 V54 Z"
    out += solid([(body, WHITE), (d_poly([(40, 46), (34, 54), (40, 52)]), RED), (d_poly([(52, 46), (58, 54), (52, 52)]), RED)], LW)
    out.append(path("M40,18 C40,10 44,4 46,2 C48,4 52,10 52,18 Z", RED))
    out += hazard_stripes(40, 28, 12, 4)
    out.append(red_star(46, 40, 3.5))
    return "land", "MSLO", out


def air_field():
    out = [footing(4, 92)]
    strip = [(4, 60), (22, 42), (92, 42), (74, 60)]
    out += solid([(d_poly(strip), "#5b5f63"), (d_poly([(4, 60), (74, 60), (74, 64), (4, 64)]), "#44474b")], LW)
    for i in range(6):
        x = 20 + i * 11
        out.append(poly([(x, 52), (x + 1.5, 50.5), (x + 7.5, 50.5), (x + 6, 52)], WHITE))
    out += building(62, 14, 20, 8, base=42, front=CONCRETE, top=CONCRETE_LIGHT, side=CONCRETE_DARK)
    out += solid([(d_rect(68, 8, 6, 14), CONCRETE_DARK), (d_rect(65, 4, 12, 5), "#7f8c98")], LW)
    out.append(rect(66, 5, 10, 2.5, WINDOW))
    plane = "M30,46 L34,46 L38,43 L40,43 L39,46 L48,46 L50,48 L39,48 L40,51 L38,51 L34,48 L30,48 Z"
    out += outlined(plane, "#8f9aa4", 0.8)
    out.append(red_star(36, 47, 1.8))
    out.append(rect(62, 28, 14, 3, RED))
    return "land", "AFLD", out


def cooling_tower(cx, base, r, h):
    top = base - h
    d = (f"M{cx - r},{base} C{cx - r * 0.6},{base - h * 0.5} {cx - r * 0.55},{top + h * 0.2} {cx - r * 0.7},{top} "
         f"H{cx + r * 0.7} C{cx + r * 0.55},{top + h * 0.2} {cx + r * 0.6},{base - h * 0.5} {cx + r},{base} Z")
    return [(d, CONCRETE_LIGHT), (d_ellipse(cx, top, r * 0.7, r * 0.22), "#55584f")]


def power_plant():
    out = [footing(8, 86)] + building(8, 44, 22, 12)
    for cx in (62, 80):
        out += solid(cooling_tower(cx, BASE_Y, 10, 34), LW)
        out.append(path(f"M{cx - 4},{BASE_Y - 38} C{cx - 8},{BASE_Y - 44} {cx + 2},{BASE_Y - 46} {cx - 2},{BASE_Y - 52}",
                        None, WHITE, 3, 'stroke-linecap="round" stroke-opacity="0.85"'))
    out.append(path(d_poly([(26, 44), (20, 54), (25, 54), (21, 62), (31, 50), (26, 50), (30, 44)]), YELLOW, INK, 0.8))
    out += windows(36, 48, 2, 7, 4, 5)
    return "land", "POWR", out


def advanced_power_plant():
    out = [footing(6, 90)] + building(6, 62, 26, 14)
    for i, cx in enumerate((18, 32, 46, 60)):
        out += solid(cylinder(cx + 6, BASE_Y - 26 - 4, 4, 26), LW)
        out.append(rect(cx + 2, BASE_Y - 48, 8, 3, RED))
    out.append(path(d_poly([(36, 42), (29, 53), (35, 53), (30, 62), (42, 49), (36, 49), (41, 42)]), YELLOW, INK, 0.8))
    out += windows(12, 46, 2, 8, 5, 6)
    out += windows(50, 46, 2, 8, 5, 6)
    return "land", "APWR", out


def soviet_tech_center():
    out = [footing(10, 84)] + building(10, 56, 28, 14, front=CONCRETE_DARK, top=CONCRETE, side="#75736a")
    out += solid([(f"M20,36 C20,22 40,22 40,36 Z", STEEL), (d_rect(56, 8, 2.4, 30), INK),
                  (d_rect(52, 12, 10, 1.6), INK), (d_rect(53, 18, 8, 1.6), INK)], LW)
    out.append(circle(57.2, 7, 1.8, RED))
    out.append(rect(40, 42, 20, 14, RED, INK, 0.9))
    out.append(red_star(50, 49, 5.5, YELLOW))
    out += windows(14, 44, 3, 7, 4, 4)
    out.append(rect(10, 58, 56, 2, RED))
    return "land", "STEK", out


def soviet_barracks():
    out = [footing(8, 80)] + building(8, 58, 18, 16, front=CONCRETE_DARK, top=RED, side="#75736a")
    out.append(rect(30, 50, 12, 14, "#1e2226", INK, 0.9))
    out += windows(14, 52, 2, 7, 4, 4)
    out += windows(48, 52, 2, 7, 4, 4)
    out.append(rect(8, 46, 58, 2, RED))
    out += flag_on_pole(78, 20, RED, red_star(84, 24, 2, YELLOW))
    return "land", "BARR", out


def training_tent():
    canvas, canvas_dark = "#a49a6a", "#847b50"
    front = d_poly([(12, 64), (12, 48), (32, 30), (52, 48), (52, 64)])
    roof = d_poly([(32, 30), (64, 20), (82, 36), (52, 48)])
    side = d_poly([(52, 48), (82, 36), (82, 54), (52, 64)])
    out = [footing(12, 84)] + solid([(front, canvas), (roof, "#bdb383"), (side, canvas_dark)], LW)
    out.append(path("M26,64 V52 C26,46 38,46 38,52 V64 Z", "#3c3a2a", INK, 0.9))
    out.append(line(32, 30, 52, 48, INK, 0.8))
    out.append(line(52, 48, 52, 64, INK, 0.8))
    out += flag_on_pole(70, 2, BLUE)
    out.append(rect(73, 4, 5, 4, WHITE))
    return "land", "TENT", out


def kennel():
    wood, wood_dark, roof = "#a27a4f", "#7d5c3a", RED_DARK
    front = d_poly([(22, 64), (22, 40), (40, 24), (58, 40), (58, 64)])
    side = d_poly([(58, 40), (80, 28), (80, 52), (58, 64)])
    roof_side = d_poly([(40, 24), (62, 12), (82, 29), (58, 42)])
    edge = d_band(19, 42, 41, 22, 4)
    out = [footing(22, 82)] + solid([(side, wood_dark), (front, wood), (roof_side, roof), (edge, roof)], LW)
    for y in (46, 52, 58):
        out.append(line(22, y, 58, y, wood_dark, 1, cap="butt"))
    out.append(path("M32,64 V52 C32,44 48,44 48,52 V64 Z", "#2a2018", INK, 0.9))
    out += outlined("M64,62 h8 a2,2 0 1 1 0,3 h-8 a2,2 0 1 1 0,-3 Z", WHITE, 0.8)
    return "land", "KENN", out


def service_depot():
    out = [footing(8, 88)]
    pad = [(8, 58), (22, 44), (88, 44), (74, 58)]
    out += solid([(d_poly(pad), CONCRETE), (d_poly([(8, 58), (74, 58), (74, 64), (8, 64)]), CONCRETE_DARK),
                  (d_poly([(74, 58), (88, 44), (88, 50), (74, 64)]), "#75736a")], LW)
    out += hazard_stripes(20, 52, 48, 2.5)
    out += solid([(d_rect(18, 18, 5, 38), STEEL_DARK), (d_rect(70, 10, 5, 38), STEEL_DARK),
                  (d_poly([(16, 18), (72, 8), (78, 8), (78, 13), (22, 23), (16, 23)]), STEEL)], LW)
    out += solid([(d_limb(36, 38, 54, 22, 4.5), "#e2e6ea"), (d_circle(56, 20, 6), "#e2e6ea")], 0.9)
    out.append(path(d_poly([(57, 12), (62, 17), (57, 22), (52, 17)]), STEEL))
    return "land", "FIX", out


def sandbag_wall():
    sand, sand_dark = "#c2af7f", "#9c8a5e"
    out = [footing(8, 88)]
    rows = [(62, 8, 7), (55, 12, 6), (48, 16, 5)]
    for y, x0, n in rows:
        for i in range(n):
            x = x0 + i * 12
            out += outlined(d_rect(x, y - 7, 12, 7.5, 3.5), sand, 0.9)
            out.append(line(x + 3, y - 2, x + 9, y - 2, sand_dark, 1, cap="round"))
    return "land", "SBAG", out


def concrete_wall():
    out = [footing(6, 90)]
    for i in range(3):
        out += building(8 + i * 24, 24, 24, 10)
        out.append(path(f"M{14 + i * 24},{46} l4,4 l-2,4 l5,3", None, CONCRETE_DARK, 1))
    return "land", "BRIK", out


def barbed_wire():
    out = []
    for x in (10, 40, 70):
        out += solid([(d_rect(x, 28, 4, 36), BROWN)], 0.9)
    for y in (34, 42):
        out.append(line(8, y, 90, y, STEEL_DARK, 1.2))
        for x in range(12, 90, 6):
            out.append(line(x - 1.5, y - 1.5, x + 1.5, y + 1.5, STEEL_DARK, 1))
            out.append(line(x - 1.5, y + 1.5, x + 1.5, y - 1.5, STEEL_DARK, 1))
    for i in range(12):
        cx = 10 + i * 7
        out.append(path(d_ellipse(cx, 54, 5, 7), None, INK, 2.2))
        out.append(path(d_ellipse(cx, 54, 5, 7), None, STEEL, 1))
    return "land", "BARB", out


# --- the expansion's units ---------------------------------------------------------------------


def bolt(points, colour=BLUE_LIGHT):
    """A lightning bolt through the points: a dark halo under a light core."""
    d = "M" + " L".join(f"{x},{y}" for x, y in points)
    return [path(d, None, BLUE_DARK, 3.2, 'stroke-linejoin="round"'),
            path(d, None, colour, 1.4, 'stroke-linejoin="round"')]


def phase_transport():
    parts, details = tracked_box(16, 76, 34)
    out = [ground_shadow(46, 64)] + solid(parts, LW) + details
    out += solid([(d_rect(26, 27, 22, 8, 1), OLIVE_DARK)], LW)
    for y in (29.5, 32.5):
        out.append(rect(46, y - 0.9, 10, 1.8, STEEL_DARK))
    # the cloak: the hull half gone, with the shimmer of its field across it
    out.append(rect(12, 22, 70, 38, SKY_BOTTOM, extra='fill-opacity="0.45"'))
    for x in (20, 34, 48, 62):
        out.append(path(f"M{x},24 C{x + 4},32 {x - 3},40 {x + 2},50", None, BLUE_LIGHT, 1.4,
                        'stroke-linecap="round" stroke-dasharray="3,2"'))
    return "land", "STNK", out


def chrono_tank():
    out = tank(16, 72, 48, 40, (26, 58, 30), (84, [35], 2.6))
    for y in (24, 29):
        out += solid([(d_rect(30, y, 22, 4, 2), STEEL_DARK)], LW * 0.8)
        out.append(circle(53, y + 2, 1.4, RED))
    out.append(path(d_ellipse(44, 50, 36, 6), None, BLUE_LIGHT, 1.6,
                    'stroke-dasharray="4,2"'))
    out.append(path(d_ellipse(44, 50, 30, 4.5), None, BLUE, 1, 'stroke-dasharray="2,2"'))
    return "land", "CTNK", out


def tesla_tank():
    track_parts, details = track_unit(18, 72, 49)
    hull_ = (d_poly([(17, 52), (19, 42), (62, 42), (73, 48), (71, 52)]), OLIVE)
    mast = (d_rect(42, 24, 5, 18), STEEL_DARK)
    out = [ground_shadow(45, 60)] + solid(track_parts + [hull_, mast], LW) + details
    for y, rx in ((36, 9), (31, 7.5), (26.5, 6)):
        out += outlined(d_ellipse(44.5, y, rx, 2.4), STEEL, LW)
    out.append(circle(44.5, 19, 4.5, BLUE_LIGHT, INK, LW))
    out += bolt([(48, 17), (58, 20), (55, 24), (68, 26), (64, 30), (78, 33)])
    out.append(line(22, 45, 60, 45, OLIVE_DARK, 1.2, cap="butt"))
    return "land", "TTNK", out


def demolition_truck():
    parts, _ = truck_chassis(10, 84, 64, 34)
    bed = (d_rect(12, 30, 48, 17, 1), STEEL)
    out = [ground_shadow(47, 76)] + solid(parts + [bed], LW)
    out += hazard_stripes(12, 30, 48, 3)
    out += hazard_stripes(12, 44, 48, 3)
    # the warning sign on the load
    out += solid([(d_poly([(36, 34.5), (43, 43), (29, 43)]), YELLOW)], 0.9)
    out.append(rect(35.4, 37, 1.2, 3.5, INK))
    out.append(rect(35.4, 41, 1.2, 1.1, INK))
    out.append(poly([(70, 37), (77, 37), (80, 42), (70, 42)], WINDOW))
    for x in (20, 36, 74):
        out += wheel(x, 5.5)
    return "land", "DTRK", out


def mad_tank():
    parts, details = tracked_box(14, 78, 38)
    drum = (d_rect(26, 22, 34, 16, 3), STEEL_DARK)
    out = [ground_shadow(46, 66)] + solid(parts + [drum], LW) + details
    for x in (32, 40, 48, 56):
        out.append(rect(x - 1, 18, 2, 5, INK))
        out.append(rect(x - 2.5, 16, 5, 2.5, RED))
    out.append(line(26, 30, 60, 30, STEEL, 1.2, cap="butt"))
    # the shock wave running out along the ground
    for r in (40, 46):
        out.append(path(f"M{46 - r},{GROUND_Y + 2} Q46,{GROUND_Y - 4} {46 + r},{GROUND_Y + 2}",
                        None, ORANGE, 1.4, 'stroke-linecap="round" stroke-dasharray="3,3"'))
    return "land", "QTNK", out


def aircraft_carrier():
    out = []
    body = d_poly([(4, 40), (84, 40), (92, 36), (86, 56), (8, 56)])
    deck = d_poly([(2, 36), (88, 36), (94, 34), (92, 40), (2, 40)])
    island = d_rect(58, 22, 12, 14)
    parts = [(body, STEEL), (deck, STEEL_DARK), (island, STEEL_LIGHT), (d_rect(63, 12, 1.6, 10), INK),
             (d_rect(59, 15, 10, 1.4), INK)]
    out += solid(parts, LW)
    out.append(rect(60, 25, 8, 2.5, WINDOW))
    out.append(line(6, 38, 54, 38, WHITE, 0.8, cap="butt", extra='stroke-dasharray="3,3"'))
    # two small aircraft parked on the deck
    for x in (16, 36):
        out += solid([(d_poly([(x, 35), (x + 10, 35), (x + 12, 33), (x + 2, 33)]), PLANE),
                      (d_poly([(x + 4, 33), (x + 6, 29), (x + 8, 33)]), PLANE_DARK)], 0.8)
    waterline(out, 4, 92)
    return "sea", "CARR", out


def missile_submarine():
    body = "M6,50 C6,45 18,43 38,43 H72 C82,43 92,46 92,50 C92,54 82,56 72,56 H18 C8,56 6,54 6,50 Z"
    sail = d_poly([(30, 44), (33, 34), (46, 34), (48, 44)])
    hatch = d_rect(54, 40, 16, 4, 1)
    out = solid([(body, STEEL_DARK), (sail, STEEL_DARK), (hatch, STEEL), (d_rect(6, 44, 3, 10), STEEL_DARK)],
                LW)
    out += solid([(d_limb(62, 38, 70, 14, 5), WHITE), (d_poly([(68, 12), (74, 4), (73, 14)]), RED),
                   (d_poly([(60, 34), (57, 38), (62, 38)]), STEEL_DARK)], LW)
    out.append(path("M62,40 C58,44 66,46 62,50", None, ORANGE, 1.6, 'stroke-linecap="round"'))
    out.append(rect(0, WATER_Y + 1, W, H - WATER_Y - 1, WATER, extra='fill-opacity="0.6"'))
    out.append(rect(0, WATER_Y, W, 1.2, WATER_LIGHT))
    return "sea", "MSUB", out


def shock_trooper():
    cloth = "#5b4b4b"
    pack = solid([(d_rect(CX - 15, 26, 9, 18, 2), STEEL_DARK), (d_rect(CX - 13.5, 18, 6, 8), STEEL)], LW)
    rings = []
    for y in (20, 23):
        rings += outlined(d_ellipse(CX - 10.5, y, 5, 1.5), STEEL_LIGHT, 0.8)
    body = soldier(cloth, helmet("#3b3f3a"))
    visor = [rect(CX + 1.5, 18.5, 6, 2.4, BLUE_LIGHT)]
    gun = solid([(d_band(CX - 2, 40, CX + 18, 35, 3.4), STEEL_DARK), (d_circle(CX + 19, 34.5, 2.6), BLUE_LIGHT)],
                0.9)
    arc = bolt([(CX + 21, 33), (CX + 28, 30), (CX + 26, 35), (CX + 34, 33), (CX + 32, 38), (CX + 40, 36)])
    arms = solid(arm(CX - 1, 30, CX + 3, 39, "#6e5d5d") + arm(CX + 3, 30, CX + 12, 36, "#6e5d5d"), LW)
    return "land", "SHOK", [ground_shadow(CX - 2, 32)] + pack + rings + body + visor + gun + arc + arms


def mechanic():
    cloth = BLUE
    cap = (f"M{CX - 5.5},19 C{CX - 5.5},12 {CX + 7.5},12 {CX + 7.5},19 H{CX + 11} V20.6 H{CX - 6} Z", BLUE_DARK)
    body = soldier(cloth, cap)
    pocket = [rect(CX - 2, 33, 6, 4, BLUE_DARK)]
    toolbox = solid([(d_rect(CX - 20, 44, 13, 9, 1), RED), (d_rect(CX - 17, 41.5, 7, 3, 1), STEEL_DARK)], LW)
    spanner = solid([(d_band(CX + 8, 38, CX + 22, 26, 2.4), STEEL),
                     (f"M{CX + 20},22 L{CX + 26},24 L{CX + 24.5},28 L{CX + 21.5},26.5 Z", STEEL)], 0.9)
    arms = solid(arm(CX - 1, 30, CX - 4, 40, "#5b83b3") + arm(CX + 3, 30, CX + 10, 37, "#5b83b3"), LW)
    return "land", "MECH", [ground_shadow(CX - 4, 36)] + toolbox + body + pocket + eye() + spanner + arms


def fake(draw, code):
    def picture_():
        kind, _, body = draw()
        return kind, code, body
    return picture_


FAKES = {2341, 2342, 2343, 2344, 2345}

PICTURES = {
    2100: dog, 2101: rifle_soldier, 2103: rocket_soldier, 2104: flamethrower, 2105: engineer,
    2106: spy, 2107: thief, 2108: commando, 2109: medic,
    2201: scud_launcher, 2202: light_tank, 2203: heavy_tank, 2204: medium_tank, 2205: mammoth_tank,
    2206: radar_jammer, 2207: gap_generator_vehicle, 2208: artillery, 2209: harvester,
    2210: construction_vehicle, 2211: jeep, 2212: personnel_carrier, 2213: minelayer,
    2215: submarine, 2216: destroyer, 2217: cruiser, 2218: transport_ship, 2219: gun_boat,
    2301: iron_curtain, 2303: allied_tech_center, 2304: chronosphere, 2305: weapons_factory,
    2306: shipyard, 2307: sub_pen, 2308: pill_box, 2309: camo_pill_box, 2310: tesla_coil,
    2311: gun_turret_building, 2312: aa_gun, 2313: flame_turret, 2314: construction_yard,
    2316: refinery, 2317: storage_silo, 2318: helipad, 2319: radar_dome, 2320: gap_generator,
    2321: sam_site, 2322: missile_silo, 2323: air_field, 2324: power_plant,
    2325: advanced_power_plant, 2326: soviet_tech_center, 2327: soviet_barracks,
    2328: training_tent, 2329: kennel, 2330: service_depot, 2332: sandbag_wall,
    2333: concrete_wall, 2336: barbed_wire,
    2341: fake(construction_yard, "FACF"), 2342: fake(weapons_factory, "WEAF"),
    2343: fake(shipyard, "SYRF"), 2344: fake(sub_pen, "SPEF"), 2345: fake(radar_dome, "DOMF"),
    2400: bomber, 2401: spy_plane, 2402: jet, 2403: prop_plane, 2405: longbow, 2406: hind,
    # the expansion's units
    2500: phase_transport, 2501: chrono_tank, 2502: tesla_tank, 2503: demolition_truck,
    2504: mad_tank, 2505: aircraft_carrier, 2506: missile_submarine, 2507: shock_trooper,
    2508: mechanic,
}
assert len(PICTURES) == 78
