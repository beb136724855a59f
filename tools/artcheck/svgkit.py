"""Small helpers for writing the game's SVG art: colours, shapes as path data plus an outline polygon
(so decorations can be cut to a shape without clip paths), and a document builder that keeps to the
SVG subset every renderer of the game draws (shapes, solid fills, gradients, strokes, opacity)."""

import math

# Tile id colours, colour-blind safe, in id order: vermilion, blue, yellow, bluish green, reddish
# purple, orange. The first ids are the most distinct, since most levels use only three or four.
PALETTE = ["#D55E00", "#0072B2", "#F0E442", "#009E73", "#CC79A7", "#E69F00"]


def num(value):
    """A number for path data: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hexcolour(parts):
    return "#" + "".join(f"{max(0, min(255, round(p))):02X}" for p in parts)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexcolour([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def dark(colour, t=0.45):
    """The outline tone of a colour."""
    return mix(colour, "#1B1020", t)


def light(colour, t=0.4):
    return mix(colour, "#FFFFFF", t)


def colour_floats(colour):
    """RGBA components from 0 to 1, as the tile database stores them."""
    parts = [round(c / 255.0, 4) for c in rgb(colour)] + [1]
    return [int(p) if p == int(p) else p for p in parts]


# ---------------------------------------------------------------------------------------------
# Shapes: path data and an outline polygon in absolute coordinates.


class Shape:
    def __init__(self, d, poly):
        self.d = d
        self.poly = poly

    def centroid(self):
        xs = [p[0] for p in self.poly]
        ys = [p[1] for p in self.poly]
        return (sum(xs) / len(xs), sum(ys) / len(ys))


def poly_path(points, close=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def polygon(points):
    return Shape(poly_path(points), list(points))


def circle(cx, cy, r):
    d = (f"M{num(cx - r)} {num(cy)} A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)} "
         f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)} Z")
    poly = [(cx + r * math.cos(a * math.pi / 32), cy + r * math.sin(a * math.pi / 32)) for a in range(64)]
    return Shape(d, poly)


def ellipse(cx, cy, rx, ry, angle=0.0):
    """An ellipse as path data (turned by angle degrees), sampled for clipping."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def at(t):
        x, y = rx * math.cos(t), ry * math.sin(t)
        return (cx + x * c - y * s, cy + x * s + y * c)

    p0, p1 = at(0), at(math.pi)
    d = (f"M{num(p0[0])} {num(p0[1])} A{num(rx)} {num(ry)} {num(angle)} 1 1 {num(p1[0])} {num(p1[1])} "
         f"A{num(rx)} {num(ry)} {num(angle)} 1 1 {num(p0[0])} {num(p0[1])} Z")
    return Shape(d, [at(i * math.pi / 24) for i in range(48)])


def _quad(p0, p1, p2, steps=6):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        out.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                    (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]))
    return out


def rounded(points, radius):
    """A polygon whose corners are rounded by quadratic curves; radius may be one value or one per corner."""
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    cuts = []
    for i in range(n):
        p = points[i]
        a = points[i - 1]
        b = points[(i + 1) % n]
        la = math.dist(p, a)
        lb = math.dist(p, b)
        ta = min(radii[i] / la, 0.5) if la else 0
        tb = min(radii[i] / lb, 0.5) if lb else 0
        cuts.append(((p[0] + (a[0] - p[0]) * ta, p[1] + (a[1] - p[1]) * ta), p,
                     (p[0] + (b[0] - p[0]) * tb, p[1] + (b[1] - p[1]) * tb)))
    d = f"M{num(cuts[0][2][0])} {num(cuts[0][2][1])}"
    poly = [cuts[0][2]]
    for i in list(range(1, n)) + [0]:
        start, corner, end = cuts[i]
        d += f" L{num(start[0])} {num(start[1])} Q{num(corner[0])} {num(corner[1])} {num(end[0])} {num(end[1])}"
        poly.append(start)
        poly.extend(_quad(start, corner, end))
    return Shape(d + " Z", poly[:-1])


def regular(cx, cy, r, sides, start_angle=-90.0):
    return [(cx + r * math.cos(math.radians(start_angle + 360.0 * i / sides)),
             cy + r * math.sin(math.radians(start_angle + 360.0 * i / sides))) for i in range(sides)]


def star_points(cx, cy, outer, inner, points=5, start_angle=-90.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start_angle + 180.0 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def _cubic(p0, p1, p2, p3, steps=10):
    out = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def heart(cx, cy, size):
    """A heart about size wide, centred on (cx, cy)."""
    k = size / 104.0

    def p(x, y):
        return (cx + (x - 64) * k, cy + (y - 64) * k)

    segments = [
        (p(64, 114), p(30, 92), p(12, 72), p(12, 48)),
        (p(12, 48), p(12, 26), p(28, 14), p(42, 14)),
        (p(42, 14), p(54, 14), p(62, 24), p(64, 36)),
        (p(64, 36), p(66, 24), p(74, 14), p(86, 14)),
        (p(86, 14), p(100, 14), p(116, 26), p(116, 48)),
        (p(116, 48), p(116, 72), p(98, 92), p(64, 114)),
    ]
    d = f"M{num(segments[0][0][0])} {num(segments[0][0][1])}"
    poly = [segments[0][0]]
    for s in segments:
        d += " C" + " ".join(f"{num(x)} {num(y)}" for x, y in s[1:])
        poly.extend(_cubic(*s))
    return Shape(d + " Z", poly[:-1])


def silhouette(tile_id, cx, cy, size):
    """The outline family of a tile id: circle, rounded square, rounded triangle, diamond, star or heart.
    (A hexagon is too close to the circle to tell apart at a glance.)"""
    s = size
    if tile_id == 0:
        return circle(cx, cy, s * 0.5)
    if tile_id == 1:
        h = s * 0.46
        return rounded([(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h)], s * 0.2)
    if tile_id == 2:
        return rounded([(cx, cy - s * 0.52), (cx + s * 0.54, cy + s * 0.42), (cx - s * 0.54, cy + s * 0.42)],
                       [s * 0.16, s * 0.12, s * 0.12])
    if tile_id == 3:
        r = s * 0.55
        return rounded([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], s * 0.1)
    if tile_id == 4:
        pts = star_points(cx, cy + s * 0.04, s * 0.56, s * 0.26)
        return rounded(pts, [s * 0.07 if i % 2 == 0 else s * 0.03 for i in range(10)])
    return heart(cx, cy + s * 0.02, s)


def clip(subject, clipper):
    """Sutherland-Hodgman: the part of polygon subject inside the convex polygon clipper."""
    area = sum(clipper[i - 1][0] * clipper[i][1] - clipper[i][0] * clipper[i - 1][1] for i in range(len(clipper)))
    sign = 1 if area > 0 else -1

    def inside(p, a, b):
        return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

    def cross(p, q, a, b):
        dx1, dy1 = q[0] - p[0], q[1] - p[1]
        dx2, dy2 = b[0] - a[0], b[1] - a[1]
        den = dx1 * dy2 - dy1 * dx2
        if abs(den) < 1e-12:
            return q
        t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den
        return (p[0] + dx1 * t, p[1] + dy1 * t)

    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i - 1], clipper[i]
        points, out = out, []
        for j in range(len(points)):
            p, q = points[j - 1], points[j]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            return []
    return out


def shrink(poly, amount):
    """A convex polygon pulled in towards its centroid by about amount units."""
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    out = []
    for x, y in poly:
        dist = math.hypot(x - cx, y - cy)
        k = max(0.0, dist - amount) / dist if dist else 0
        out.append((cx + (x - cx) * k, cy + (y - cy) * k))
    return out


def inside_poly(point, poly):
    x, y = point
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def band(poly, y0, y1):
    """The horizontal band y0..y1 of a convex polygon."""
    return clip([(-1000, y0), (1000, y0), (1000, y1), (-1000, y1)], poly)


def strip(poly, p0, p1, width):
    """A straight strip of the given width from p0 to p1, cut to a convex polygon."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    rect = [(p0[0] + nx, p0[1] + ny), (p1[0] + nx, p1[1] + ny), (p1[0] - nx, p1[1] - ny), (p0[0] - nx, p0[1] - ny)]
    return clip(rect, poly)


# ---------------------------------------------------------------------------------------------
# Documents


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.count = 0

    def _id(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(f'<stop {attrs(offset=float(offset), stop_color=colour, stop_opacity=opacity)}/>')
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2):
        gid = self._id("g")
        head = attrs(id=gid, gradientUnits="userSpaceOnUse", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2))
        self.defs.append(f"<linearGradient {head}>{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self._id("r")
        head = attrs(id=gid, gradientUnits="userSpaceOnUse", cx=float(cx), cy=float(cy), r=float(r),
                     fx=None if fx is None else float(fx), fy=None if fy is None else float(fy))
        self.defs.append(f"<radialGradient {head}>{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def path(self, d, **kw):
        if isinstance(d, Shape):
            d = d.d
        self.add("path", d=d, **kw)

    def poly(self, points, **kw):
        if isinstance(points, Shape):
            self.path(points, **kw)
        elif len(points) >= 3:
            self.path(poly_path(points), **kw)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="0 0 {num(self.width)} {num(self.height)}">')
        lines = [head]
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"
