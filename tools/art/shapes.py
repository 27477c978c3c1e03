"""Path builders and the outline pass that gives every picture one line weight.

`solid` draws a set of shapes as one silhouette: first every shape as a thick outline in ink,
then every fill on top, so the outline runs round the outside of the union and inner seams
vanish. Details drawn afterwards (windows, hatches) sit inside the silhouette.
"""

import math

from palette import INK
from svg import num, path


def d_poly(points):
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points) + " Z"


def d_rect(x, y, w, h, r=0):
    if not r:
        return d_poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)} H{num(x + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)} V{num(y + r)} "
            f"A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z")


def d_ellipse(cx, cy, rx, ry):
    return (f"M{num(cx - rx)},{num(cy)} A{num(rx)},{num(ry)} 0 1 0 {num(cx + rx)},{num(cy)} "
            f"A{num(rx)},{num(ry)} 0 1 0 {num(cx - rx)},{num(cy)} Z")


def d_circle(cx, cy, r):
    return d_ellipse(cx, cy, r, r)


def d_band(xa, ya, xb, yb, width):
    """A straight bar of the given width from one point to another, with square ends."""
    dx, dy = xb - xa, yb - ya
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return d_poly([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)])


def d_limb(xa, ya, xb, yb, width):
    """A bar with round ends: arms, legs, barrels seen end-on."""
    dx, dy = xb - xa, yb - ya
    length = math.hypot(dx, dy)
    r = width / 2
    nx, ny = -dy / length * r, dx / length * r
    return (f"M{num(xa + nx)},{num(ya + ny)} L{num(xb + nx)},{num(yb + ny)} "
            f"A{num(r)},{num(r)} 0 0 0 {num(xb - nx)},{num(yb - ny)} "
            f"L{num(xa - nx)},{num(ya - ny)} A{num(r)},{num(r)} 0 0 0 {num(xa + nx)},{num(ya + ny)} Z")


def d_star(cx, cy, outer, inner, spikes, turn=-90):
    points = []
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / spikes)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return d_poly(points)


def solid(parts, line, ink=INK):
    """Parts are (d, fill) pairs drawn as one outlined silhouette of line width `line`."""
    out = [path(d, ink, ink, line * 2) for d, _ in parts]
    out += [path(d, fill) for d, fill in parts]
    return out


def outlined(d, fill, line, ink=INK):
    """One shape with its outline on the outside only."""
    return solid([(d, fill)], line, ink)
