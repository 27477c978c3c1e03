"""Small SVG writing helpers shared by the artwork generator.

Every helper returns one SVG element as text; numbers are written with at most two decimals so
the files stay short and diff well. Only features that Qt SVG (SVG Tiny 1.2) renders are used:
paths, basic shapes, groups with transforms, linear gradients and opacity.
"""


def num(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def attrs(fill=None, stroke=None, sw=None, extra=None):
    parts = []
    parts.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        parts.append(f'stroke="{stroke}"')
        if sw is not None:
            parts.append(f'stroke-width="{num(sw)}"')
        if not extra or "stroke-linejoin" not in extra:
            parts.append('stroke-linejoin="round"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def rect(x, y, w, h, fill=None, stroke=None, sw=None, rx=None, extra=None):
    corner = f' rx="{num(rx)}"' if rx else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner} '
            f'{attrs(fill, stroke, sw, extra)}/>')


def poly(points, fill=None, stroke=None, sw=None, extra=None):
    return f'<polygon points="{pts(points)}" {attrs(fill, stroke, sw, extra)}/>'


def polyline(points, stroke, sw, fill=None, cap="round", extra=None):
    more = f'stroke-linecap="{cap}"' + (f" {extra}" if extra else "")
    return f'<polyline points="{pts(points)}" {attrs(fill, stroke, sw, more)}/>'


def path(d, fill=None, stroke=None, sw=None, extra=None):
    return f'<path d="{d}" {attrs(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=None, sw=None, extra=None):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, extra=None):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{attrs(fill, stroke, sw, extra)}/>')


def line(x1, y1, x2, y2, stroke, sw, cap="round", extra=None):
    more = f'stroke-linecap="{cap}"' + (f" {extra}" if extra else "")
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'{attrs(None, stroke, sw, more)}/>')


def group(children, transform=None, extra=None):
    head = "<g"
    if transform:
        head += f' transform="{transform}"'
    if extra:
        head += f" {extra}"
    return head + ">" + "".join(children) + "</g>"


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1):
    body = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{ident}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
            f'y2="{num(y2)}">{body}</linearGradient>')


def document(width, height, children, defs=(), view=None):
    box = view or (0, 0, width, height)
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{num(width)}" height="{num(height)}" '
            f'viewBox="{num(box[0])} {num(box[1])} {num(box[2])} {num(box[3])}">')
    inner = ""
    if defs:
        inner += "<defs>" + "".join(defs) + "</defs>"
    return head + "\n" + inner + "\n".join(children) + "\n</svg>\n"


def clip_polygon(points, x0, y0, x1, y1):
    """Cuts a polygon to the rectangle [x0, x1] x [y0, y1] (Sutherland-Hodgman)."""

    def cut(polygon, inside, cross):
        result = []
        for i, current in enumerate(polygon):
            previous = polygon[i - 1]
            if inside(current):
                if not inside(previous):
                    result.append(cross(previous, current))
                result.append(current)
            elif inside(previous):
                result.append(cross(previous, current))
        return result

    def at_x(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def at_y(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    polygon = list(points)
    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        polygon = cut(polygon, inside, cross) if polygon else polygon
    return polygon


def band(xa, ya, xb, yb, width):
    """The four corners of a straight band of the given width from (xa, ya) to (xb, yb)."""
    dx, dy = xb - xa, yb - ya
    length = (dx * dx + dy * dy) ** 0.5
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)]
