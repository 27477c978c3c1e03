"""The application icon, the splash picture with the program's name, and the About picture."""

import re

import items
from palette import *
from shapes import d_circle, d_poly, d_rect, d_star, outlined, solid
from svg import circle, document, group, line, linear_gradient, path, rect

# Stencil capitals for the program's name, 56 units high; each letter is a list of polygons
# whose gaps are the stencil's bridges.
LETTERS = {
    "T": (40, [[(0, 0), (40, 0), (40, 10), (0, 10)], [(15, 14), (25, 14), (25, 56), (15, 56)]]),
    "I": (10, [[(0, 0), (10, 0), (10, 56), (0, 56)]]),
    "C": (38, [[(38, 0), (10, 0), (0, 10), (0, 24), (10, 24), (10, 14), (14, 10), (38, 10)],
               [(38, 56), (10, 56), (0, 46), (0, 32), (10, 32), (10, 42), (14, 46), (38, 46)]]),
    "O": (40, [[(17, 0), (10, 0), (0, 10), (0, 46), (10, 56), (17, 56), (17, 46), (14, 46), (10, 42),
                (10, 14), (14, 10), (17, 10)],
               [(23, 0), (30, 0), (40, 10), (40, 46), (30, 56), (23, 56), (23, 46), (26, 46), (30, 42),
                (30, 14), (26, 10), (23, 10)]]),
    "A": (40, [[(0, 56), (0, 10), (10, 0), (17, 0), (17, 10), (14, 10), (10, 14), (10, 25), (17, 25),
                (17, 34), (10, 34), (10, 56)],
               [(40, 56), (40, 10), (30, 0), (23, 0), (23, 10), (26, 10), (30, 14), (30, 25), (23, 25),
                (23, 34), (30, 34), (30, 56)]]),
    "N": (40, [[(0, 0), (10, 0), (10, 56), (0, 56)], [(30, 0), (40, 0), (40, 56), (30, 56)],
               [(13, 0), (20, 0), (27, 34), (27, 56), (20, 56), (13, 22)]]),
}
SPACING = 8


def stencil_word(word, x, y, scale, fill, line_width):
    parts = []
    cursor = 0
    for char in word:
        width, polygons = LETTERS[char]
        for polygon in polygons:
            parts.append((d_poly([(x + (cursor + px) * scale, y + py * scale) for px, py in polygon]), fill))
        cursor += width + SPACING
    return solid(parts, line_width)


def word_width(word, scale):
    return (sum(LETTERS[c][0] for c in word) + SPACING * (len(word) - 1)) * scale


def silhouette(elements, colour):
    """The same drawing in one flat colour, for figures against a sky."""
    text = "".join(elements)
    text = re.sub(r'(fill|stroke)="(?!none|url)[^"]*"', lambda m: f'{m.group(1)}="{colour}"', text)
    return text


def app_icon():
    # Drawn on even units of a 32 grid so that at 16 and 32 pixels the straight edges are sharp.
    out = outlined(d_rect(2, 2, 28, 28, 6), OLIVE_DARK, 2)
    out.append(path(d_rect(2, 2, 28, 14, 6), "#66703f"))
    out.append(circle(16, 16, 10, None, YELLOW, 2))
    for x1, y1, x2, y2 in ((16, 2, 16, 6), (16, 26, 16, 30), (2, 16, 6, 16), (26, 16, 30, 16)):
        out.append(line(x1, y1, x2, y2, YELLOW, 2, cap="butt"))
    out += solid([(d_rect(8, 8, 16, 4), WHITE), (d_rect(14, 12, 4, 12), WHITE)], 2)
    return document(32, 32, out)


def splash():
    w, h = 578, 280
    horizon = 214
    defs = [linear_gradient("dusk", [(0, "#27302f"), (0.55, "#5f6450"), (1, "#c49a5e")])]
    out = [rect(0, 0, w, h, "url(#dusk)")]
    out.append(circle(430, 190, 34, "#d8b06a", extra='fill-opacity="0.55"'))
    # a faint map grid over the sky
    for x in range(0, w, 34):
        out.append(line(x + 0.5, 0, x + 0.5, horizon, "#ffffff", 1, cap="butt", extra='stroke-opacity="0.05"'))
    for y in range(0, horizon, 34):
        out.append(line(0, y + 0.5, w, y + 0.5, "#ffffff", 1, cap="butt", extra='stroke-opacity="0.05"'))
    dark = "#1c201e"
    out.append(rect(0, horizon, w, h - horizon, "#2a2f2a"))
    out.append(path(f"M0,{horizon + 2} C140,{horizon - 2} 260,{horizon + 2} 380,{horizon - 1} "
                    f"C460,{horizon - 3} 520,{horizon} {w},{horizon - 2} V{h} H0 Z", dark))
    # each figure stands on the horizon: its picture's ground line (60, 64 for buildings) lands there
    figures = [
        (items.mammoth_tank, 292, horizon - 60 * 1.25, 1.25),
        (items.medium_tank, 36, horizon - 60, 1.0),
        (items.radar_dome, 452, horizon - 64 * 1.35 + 2, 1.35),
        (items.rifle_soldier, 190, horizon - 60 * 0.8, 0.8),
        (items.rocket_soldier, 214, horizon - 60 * 0.8, 0.8),
        (items.longbow, 112, 142, 0.6),
    ]
    for draw, x, y, s in figures:
        _, _, body = draw()
        body = [e for e in body if "fill-opacity=\"0.18\"" not in e]
        out.append(group([silhouette(body, dark)], f"translate({x},{y}) scale({s})"))
    scale = 1.2
    title_w = word_width("TACTICON", scale)
    x0 = (w - title_w) / 2
    shadow = stencil_word("TACTICON", x0 + 3, 57, scale, INK, 2)
    out += [group(shadow, extra='opacity="0.45"')]
    out += stencil_word("TACTICON", x0, 54, scale, "#eadbb0", 2)
    out.append(rect(x0, 54 + 56 * scale + 12, title_w, 3, YELLOW))
    out.append(rect(x0, 54 + 56 * scale + 12, 40, 3, RED))
    return document(w, h, out, defs)


def about():
    out = outlined(d_circle(64, 64, 58), OLIVE_DARK, 2)
    out.append(circle(64, 64, 52, None, YELLOW, 2.5))
    for i in range(12):
        out.append(group([rect(63, 8, 2, 6, YELLOW)], f"rotate({i * 30},64,64)"))
    out.append(circle(64, 64, 40, "#5f6a3c"))
    _, _, tank = items.medium_tank()
    tank = [e for e in tank if "fill-opacity=\"0.18\"" not in e]
    out.append(group(tank, "translate(17,24) scale(0.95)"))
    out.append(circle(64, 64, 40, None, INK, 2))
    for x1, y1, x2, y2 in ((64, 20, 64, 32), (64, 96, 64, 108), (20, 64, 32, 64), (96, 64, 108, 64)):
        out.append(line(x1, y1, x2, y2, INK, 2.5, cap="butt"))
    for cx in (40, 64, 88):
        out.append(path(d_star(cx, 116 - (6 if cx == 64 else 0), 5, 2, 5), YELLOW, INK, 1))
    return document(128, 128, out)


PICTURES = {"app": app_icon, "splash": splash, "about": about}
