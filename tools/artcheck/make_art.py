#!/usr/bin/env python3
"""Writes all of Tumbletap's SVG art and the tile and super icon databases.

    python3 tools/artcheck/make_art.py [PROJECT_ROOT]

The SVG files under assets/ are outputs of this script: change the drawing here and run it again,
then check the result with tumbletap-artcheck (see docs/content.md)."""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import (PALETTE, Svg, band, circle, clip, colour_floats, dark, ellipse, heart, inside_poly, light,  # noqa: E402
                    mix, num, poly_path, rounded, shrink, silhouette, star_points, strip)

INK = "#2E2145"        # the interface's dark ink: outlines here, text in the game
CREAM = "#FFF7EA"      # panel body
BUTTON_TOP = "#1E7890"  # buttons: white text keeps a contrast above 4.5 : 1 on both ends of the gradient
BUTTON_BOTTOM = "#155A6C"
BUTTON_EDGE = "#0E3C47"
GOLD = "#F2B824"
GOLD_DARK = "#9A6400"
PALE_GOLD = "#FFE9A8"
GREEN = "#2E7D4F"
RED = "#C04A22"
GREY = "#676B74"
LEAF = "#3E9A3A"
LEAF_DARK = "#1E5A1C"
WOOD = "#7A5030"
FRAME = "#DCE6EC"      # the board's top frame: light like the cells, opaque, with a dark slot below
FRAME_LIGHT = "#F4F8FA"
FRAME_DARK = "#C3D2DB"
FRAME_EDGE = "#6F8797"

PACKS = ["Sweets", "Vegetables", "Travel", "Food", "Festival", "Colors"]

SUPER_TYPES = {1: "RocketVertical", 3: "Bomb", 4: "ColorKiller", 5: "CrossRocket", 6: "SuperCrossRocket",
               7: "SuperBomb", 8: "ColorRockets", 9: "ColorBombs"}
# The horizontal rocket shows the vertical rocket's icon; the tile view turns it by 90 degrees.
SUPER_ICON_OF_TYPE = {1: "RocketVertical", 2: "RocketVertical", 3: "Bomb", 4: "ColorKiller", 5: "CrossRocket",
                      6: "SuperCrossRocket", 7: "SuperBomb", 8: "ColorRockets", 9: "ColorBombs"}


def rot(point, angle, centre=(0.0, 0.0)):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * c - y * s, centre[1] + x * s + y * c)


# ---------------------------------------------------------------------------------------------
# Tile building blocks

TILE_SIZE = 104
CX, CY = 64, 61  # tiles sit a little high so that the drop shadow fits below


def shadow(svg, shape, dy=5, opacity=0.22):
    svg.path(shape, fill="#000000", fill_opacity=opacity, transform=f"translate(0 {dy})")


def body(svg, shape, colour, top=0.28, bottom=0.14):
    """The tile's body: its own colour over most of it, lighter at the top and darker at the bottom, so
    that the colour a player sees (and the art checker measures) is the palette colour."""
    ys = [p[1] for p in shape.poly]
    fill = svg.linear([(0, light(colour, top)), (0.3, colour), (0.75, colour), (1, dark(colour, bottom))], 0,
                      min(ys), 0, max(ys))
    svg.path(shape, fill=fill)


def outline(svg, shape, colour, width=5.0):
    svg.path(shape, fill="none", stroke=dark(colour), stroke_width=width, stroke_linejoin="round")


def gloss(svg, cx, cy, rx, ry, angle=-35.0, opacity=0.5):
    svg.path(ellipse(cx, cy, rx, ry, angle), fill="#FFFFFF", fill_opacity=opacity)


def plain_tile(svg, shape, colour, width=5.0):
    shadow(svg, shape)
    body(svg, shape, colour)
    outline(svg, shape, colour, width)


def spiral(cx, cy, r0, r1, turns, start=0.0, steps=90):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start) + t * turns * 2 * math.pi
        r = r0 + (r1 - r0) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_path(pts, close=False)


def leaf(cx, cy, length, width, angle):
    """A pointed leaf from (cx, cy) along angle (degrees, 0 = up)."""
    tip = rot((0, -length), angle)
    left = rot((-width, -length * 0.5), angle)
    right = rot((width, -length * 0.5), angle)
    return (f"M{num(cx)} {num(cy)} Q{num(cx + left[0])} {num(cy + left[1])} {num(cx + tip[0])} {num(cy + tip[1])} "
            f"Q{num(cx + right[0])} {num(cy + right[1])} {num(cx)} {num(cy)} Z")


# ---------------------------------------------------------------------------------------------
# Sweets: round lollipop, blueberry jelly cube, lemon candy corn, mint hard candy, berry star cookie,
# orange heart gummy


def sweets(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if tile_id == 0:
        stick = rounded([rot(p, -40, (64, 54)) for p in ((58, 84), (70, 84), (70, 126), (58, 126))], 5)
        shadow(svg, stick, 3)
        svg.path(stick, fill="#F6EEDF", stroke="#8C7B68", stroke_width=3.0)
        candy = circle(64, 54, 46)
        plain_tile(svg, candy, c)
        svg.path(spiral(64, 54, 3, 37, 2.6, 200), fill="none", stroke=light(c, 0.6), stroke_width=8.0,
                 stroke_linecap="round", stroke_linejoin="round")
        svg.path(spiral(64, 54, 3, 37, 2.6, 200), fill="none", stroke="#FFFFFF", stroke_opacity=0.6,
                 stroke_width=3.0, stroke_linecap="round", stroke_linejoin="round")
        gloss(svg, 44, 32, 11, 6)
    elif tile_id == 1:
        cube = silhouette(1, CX, CY, 100)
        shadow(svg, cube)
        body(svg, cube, c)
        drip = [(0, 0), (130, 0), (130, 40)]
        for i in range(46, -1, -1):
            x = 14 + i * 2.2
            y = 40
            for bx, depth, w in ((32, 14, 9), (60, 22, 10), (92, 12, 8)):
                if abs(x - bx) < w:
                    y += depth * math.sqrt(1 - ((x - bx) / w) ** 2)
            drip.append((x, y))
        drip.append((0, 40))
        svg.poly(clip(drip, cube.poly), fill=light(c, 0.45))
        for x, y, s in ((84, 74, 6), (44, 86, 5), (70, 96, 4)):
            svg.poly(rounded([(x, y - s), (x + s, y), (x, y + s), (x - s, y)], 1.5), fill="#FFFFFF", fill_opacity=0.55)
        outline(svg, cube, c)
        gloss(svg, 36, 26, 12, 5, -20)
    elif tile_id == 2:
        corn = silhouette(2, CX, CY + 2, TILE_SIZE)
        shadow(svg, corn)
        body(svg, corn, c)
        svg.poly(band(corn.poly, 0, 64), fill=light(c, 0.5))
        svg.poly(band(corn.poly, 0, 36), fill="#FFFBEF")
        outline(svg, corn, c)
        gloss(svg, 52, 46, 4, 14, 28, 0.55)
    elif tile_id == 3:
        gem = silhouette(3, CX, CY, TILE_SIZE + 4)
        plain_tile(svg, gem, c)
        inner = shrink(gem.poly, 22)
        outer_vertices = [(CX, CY - 59), (CX + 59, CY), (CX, CY + 59), (CX - 59, CY)]
        inner_vertices = [(CX, CY - 33), (CX + 33, CY), (CX, CY + 33), (CX - 33, CY)]
        svg.poly(inner, fill=c)
        svg.poly([outer_vertices[0], inner_vertices[0], inner_vertices[3], outer_vertices[3]], fill="#FFFFFF",
                 fill_opacity=0.3)
        svg.poly([outer_vertices[1], inner_vertices[1], inner_vertices[2], outer_vertices[2]], fill=dark(c, 0.3),
                 fill_opacity=0.35)
        for a, b in zip(outer_vertices, inner_vertices):
            svg.path(poly_path([a, b], False), stroke=dark(c, 0.2), stroke_width=2.0, stroke_opacity=0.5)
        svg.poly(inner_vertices, fill="none", stroke=dark(c, 0.2), stroke_width=2.0, stroke_opacity=0.5)
        outline(svg, gem, c)
        gloss(svg, 52, 40, 9, 4, -45, 0.7)
    elif tile_id == 4:
        cookie = silhouette(4, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, cookie, c)
        icing = rounded(star_points(CX, CY + 4.4, 46, 20), [5 if i % 2 == 0 else 2 for i in range(10)])
        svg.path(icing, fill="none", stroke=light(c, 0.45), stroke_width=3.0, stroke_linejoin="round")
        sprinkles = [(52, 50, 30, "#FFFFFF"), (76, 56, -40, "#FFE36E"), (64, 76, 80, "#FFB3D0"),
                     (48, 74, -10, "#FFE36E"), (80, 76, 20, "#FFFFFF"), (64, 40, 60, "#FFB3D0")]
        for x, y, a, col in sprinkles:
            p0, p1 = rot((-4, 0), a), rot((4, 0), a)
            svg.path(poly_path([(x + p0[0], y + p0[1]), (x + p1[0], y + p1[1])], False), stroke=col,
                     stroke_width=4.0, stroke_linecap="round")
        outline(svg, cookie, c)
        gloss(svg, 52, 38, 7, 3.5, -55, 0.6)
    else:
        gummy = silhouette(5, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, gummy, c)
        svg.path(heart(CX, CY + 4, 70), fill="none", stroke=light(c, 0.45), stroke_width=4.0, stroke_opacity=0.8)
        for x, y in ((44, 44), (60, 58), (80, 46), (72, 76), (52, 74), (64, 92), (88, 62), (40, 60)):
            svg.add("circle", cx=float(x), cy=float(y), r=2.4, fill="#FFFFFF", fill_opacity=0.8)
        outline(svg, gummy, c)
        gloss(svg, 40, 38, 10, 5, -40, 0.55)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Vegetables: tomato, pumpkin block, corn cob, leaf, okra slice, beet heart


def vegetables(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if tile_id == 0:
        tomato = circle(64, 66, 47)
        plain_tile(svg, tomato, c)
        for dx in (-18, 18):
            svg.path(f"M{64 + dx * 0.5} 30 Q{64 + dx * 1.6} 66 {64 + dx * 0.5} 104", fill="none", stroke=dark(c, 0.2),
                     stroke_opacity=0.35, stroke_width=3.0, stroke_linecap="round")
        calyx = rounded(star_points(64, 26, 22, 8, 5, -90), [3 if i % 2 == 0 else 1 for i in range(10)])
        svg.path(calyx, fill=LEAF, stroke=LEAF_DARK, stroke_width=3.0, stroke_linejoin="round")
        svg.path("M64 24 Q64 12 72 8", fill="none", stroke=LEAF_DARK, stroke_width=5.0, stroke_linecap="round")
        gloss(svg, 42, 50, 10, 6, -40)
    elif tile_id == 1:
        block = silhouette(1, 64, 66, 98)
        plain_tile(svg, block, c)
        for x, bulge in ((40, -8), (64, 0), (88, 8)):
            svg.path(f"M{x} 26 Q{x + bulge} 66 {x} 106", fill="none", stroke=dark(c, 0.25), stroke_opacity=0.45,
                     stroke_width=4.0, stroke_linecap="round")
        stem = rounded([(59, 6), (70, 8), (69, 24), (59, 24)], 3)
        svg.path(stem, fill="#8A6A2E", stroke="#4A3612", stroke_width=3.0, stroke_linejoin="round")
        svg.path(leaf(70, 18, 18, 7, 60), fill=LEAF, stroke=LEAF_DARK, stroke_width=2.5)
        gloss(svg, 30, 36, 8, 4, -20)
    elif tile_id == 2:
        cob = silhouette(2, CX, CY + 2, TILE_SIZE)
        plain_tile(svg, cob, c)
        kernel_zone = shrink(cob.poly, 16)
        for row in range(9):
            y = 24 + row * 9.5
            offset = 0 if row % 2 == 0 else 5
            for col in range(-6, 7):
                x = 64 + col * 10 + offset
                if all(inside_poly(p, kernel_zone) for p in ((x - 3.5, y - 3), (x + 3.5, y + 3))):
                    svg.path(ellipse(x - 1.5, y - 1.2, 2.2, 1.4, -20), fill="#FFFFFF", fill_opacity=0.55)
        outline(svg, cob, c)
        for x, angle in ((28, 18), (100, -18)):
            svg.path(leaf(x, 106, 48, 12, angle), fill=LEAF, stroke=LEAF_DARK, stroke_width=3.0,
                     stroke_linejoin="round")
        gloss(svg, 54, 40, 3.5, 9, 28, 0.55)
    elif tile_id == 3:
        svg.path("M64 112 L64 124", stroke=LEAF_DARK, stroke_width=6.0, stroke_linecap="round")
        leaf_shape = silhouette(3, CX, CY - 2, TILE_SIZE + 4)
        plain_tile(svg, leaf_shape, c)
        svg.path("M64 112 Q60 60 64 10", fill="none", stroke=light(c, 0.45), stroke_width=4.0, stroke_linecap="round")
        for y, reach in ((84, 22), (66, 28), (48, 22), (32, 12)):
            for side in (-1, 1):
                svg.path(f"M63 {y} Q{64 + side * reach * 0.6} {y - 4} {64 + side * reach} {y - 12}", fill="none",
                         stroke=light(c, 0.35), stroke_width=3.0, stroke_linecap="round")
        outline(svg, leaf_shape, c)
        gloss(svg, 46, 38, 8, 3.5, -45, 0.5)
    elif tile_id == 4:
        okra = silhouette(4, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, okra, c)
        flesh = rounded(star_points(CX, CY + 4.4, 30, 15), [5 if i % 2 == 0 else 3 for i in range(10)])
        svg.path(flesh, fill=light(c, 0.5))
        svg.path(rounded(star_points(CX, CY + 4.4, 16, 9), 3), fill=light(c, 0.2))
        for i in range(5):
            x, y = rot((0, -33), i * 72)
            svg.path(ellipse(CX + x, CY + 4.4 + y, 3.5, 5, i * 72), fill="#FFFFFF", stroke=dark(c, 0.1),
                     stroke_width=2.0)
        outline(svg, okra, c)
        gloss(svg, 52, 36, 6, 3, -55, 0.6)
    else:
        root = "M64 114 Q66 122 74 124"
        svg.path(root, fill="none", stroke=dark(c), stroke_width=4.0, stroke_linecap="round")
        beet = heart(64, 70, 100)
        plain_tile(svg, beet, c)
        for size in (72, 44):
            svg.path(heart(64, 72 + (100 - size) * 0.04, size), fill="none", stroke=light(c, 0.4), stroke_opacity=0.6,
                     stroke_width=3.0)
        for angle in (-28, 28):
            svg.path(leaf(64, 36, 30, 10, angle), fill=LEAF, stroke=LEAF_DARK, stroke_width=3.0,
                     stroke_linejoin="round")
        gloss(svg, 36, 52, 9, 5, -50)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Travel: beach ball, suitcase, tent, compass, starfish, heart badge with a plane


def travel(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if tile_id == 0:
        ball = circle(CX, CY, 50)
        plain_tile(svg, ball, c)
        top, bottom = (CX, CY - 50), (CX, CY + 50)
        for k, fill in ((0, "#FFFFFF"), (60, light(c, 0.55)), (120, "#FFFFFF")):
            a, b = rot(top, k, (CX, CY)), rot(bottom, k, (CX, CY))
            l, r = rot((CX - 19, CY), k, (CX, CY)), rot((CX + 19, CY), k, (CX, CY))
            svg.path(f"M{num(a[0])} {num(a[1])} Q{num(r[0] + (r[0] - CX) * 0.1)} {num(r[1] + (r[1] - CY) * 0.1)} "
                     f"{num(b[0])} {num(b[1])} Q{num(l[0] + (l[0] - CX) * 0.1)} {num(l[1] + (l[1] - CY) * 0.1)} "
                     f"{num(a[0])} {num(a[1])} Z", fill=fill, fill_opacity=0.9)
        svg.add("circle", cx=float(CX), cy=float(CY), r=8.0, fill="#FFFFFF", stroke=dark(c), stroke_width=3.0)
        outline(svg, ball, c)
        gloss(svg, 42, 36, 10, 5, -40, 0.55)
    elif tile_id == 1:
        handle = "M46 32 L46 22 Q46 12 56 12 L72 12 Q82 12 82 22 L82 32"
        svg.path(handle, fill="none", stroke=dark(c), stroke_width=10.0, stroke_linejoin="round")
        svg.path(handle, fill="none", stroke=light(c, 0.3), stroke_width=4.0, stroke_linejoin="round")
        case = rounded([(16, 28), (112, 28), (112, 112), (16, 112)], 16)
        plain_tile(svg, case, c)
        for x in (36, 84):
            svg.poly(clip([(x, 0), (x + 9, 0), (x + 9, 128), (x, 128)], case.poly), fill=dark(c, 0.25),
                     fill_opacity=0.8)
        for x in (36, 84):
            svg.poly(rounded([(x - 2, 60), (x + 11, 60), (x + 11, 72), (x - 2, 72)], 2), fill="#F2E6C8", stroke=dark(c),
                     stroke_width=2.5)
        outline(svg, case, c)
        gloss(svg, 30, 42, 8, 4, -30, 0.55)
    elif tile_id == 2:
        tent = silhouette(2, CX, CY + 4, TILE_SIZE)
        svg.path("M64 14 L64 4 L78 8 L64 12", fill=PALETTE[0], stroke=dark(PALETTE[0]), stroke_width=2.0,
                 stroke_linejoin="round")
        plain_tile(svg, tent, c)
        door = [(64, 48), (84, 106), (44, 106)]
        svg.poly(door, fill=dark(c, 0.55))
        svg.poly([(64, 48), (72, 106), (44, 106)], fill=light(c, 0.35))
        svg.path("M64 16 L64 106", fill="none", stroke=dark(c, 0.2), stroke_width=2.5, stroke_opacity=0.6)
        outline(svg, tent, c)
        gloss(svg, 54, 40, 3.5, 12, 30, 0.6)
    elif tile_id == 3:
        face = silhouette(3, CX, CY, TILE_SIZE + 4)
        plain_tile(svg, face, c)
        svg.poly(shrink(face.poly, 12), fill="none", stroke=light(c, 0.45), stroke_width=2.5)
        needle_north = rounded([(CX, CY - 40), (CX + 11, CY), (CX - 11, CY)], [2, 1, 1])
        needle_south = rounded([(CX + 11, CY), (CX, CY + 40), (CX - 11, CY)], [1, 2, 1])
        svg.path(needle_north, fill="#FFFFFF", stroke=dark(c), stroke_width=2.5, stroke_linejoin="round")
        svg.path(needle_south, fill=dark(c, 0.35), stroke=dark(c), stroke_width=2.5, stroke_linejoin="round")
        svg.add("circle", cx=float(CX), cy=float(CY), r=5.0, fill=light(c, 0.6), stroke=dark(c), stroke_width=2.0)
        outline(svg, face, c)
        gloss(svg, 46, 34, 8, 3.5, -45, 0.5)
    elif tile_id == 4:
        pts = star_points(CX, CY + 4, 58, 27)
        fish = rounded(pts, [15 if i % 2 == 0 else 5 for i in range(10)])
        plain_tile(svg, fish, c)
        for i in range(5):
            for dist, r in ((16, 4.0), (29, 3.4), (40, 2.8)):
                x, y = rot((0, -dist), i * 72)
                svg.add("circle", cx=float(CX + x), cy=float(CY + 4 + y), r=r, fill=light(c, 0.5))
        svg.add("circle", cx=float(CX), cy=float(CY + 4), r=5.0, fill=light(c, 0.35))
        outline(svg, fish, c)
        gloss(svg, 50, 34, 6, 3, -55, 0.6)
    else:
        badge = silhouette(5, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, badge, c)
        svg.path(heart(CX, CY + 3, 84), fill="none", stroke=light(c, 0.5), stroke_width=3.0)
        half = [(0, -38), (5, -32), (5, -10), (34, 6), (34, 14), (5, 6), (5, 22), (14, 29), (14, 35), (0, 31)]
        plane = half + [(-x, y) for x, y in reversed(half[1:-1])]
        plane = [rot((x * 0.8, y * 0.8 + 2), 45) for x, y in plane]
        plane = [(CX + x, CY + 4 + y) for x, y in plane]
        svg.path(rounded(plane, 2.0), fill="#FFFFFF", stroke=dark(c), stroke_width=2.5, stroke_linejoin="round")
        outline(svg, badge, c)
        gloss(svg, 36, 36, 10, 4, -40, 0.5)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Food: pizza, toast, cheese wedge, waffle, star fruit slice, fig half


def food(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if tile_id == 0:
        pizza = circle(CX, CY, 50)
        plain_tile(svg, pizza, c)
        svg.add("circle", cx=float(CX), cy=float(CY), r=44.0, fill="none", stroke=light(c, 0.5), stroke_width=5.0)
        for x, y, r in ((50, 44, 7), (80, 52, 6), (62, 74, 7), (86, 76, 5)):
            svg.add("circle", cx=float(x), cy=float(y), r=float(r), fill="#FFE9A8", fill_opacity=0.95)
        for a in (0, 60, 120):
            p0, p1 = rot((0, -38), a), rot((0, 38), a)
            svg.path(poly_path([(CX + p0[0], CY + p0[1]), (CX + p1[0], CY + p1[1])], False), stroke=dark(c, 0.25),
                     stroke_width=2.5, stroke_opacity=0.55)
        for x, y in ((66, 40), (42, 58), (80, 66), (58, 88)):
            svg.add("circle", cx=float(x), cy=float(y), r=7.0, fill=dark(c, 0.3), stroke=dark(c, 0.45),
                    stroke_width=1.5)
            svg.add("circle", cx=float(x - 2), cy=float(y - 2), r=1.8, fill=light(c, 0.4))
        outline(svg, pizza, c)
        gloss(svg, 40, 32, 9, 4, -40, 0.45)
    elif tile_id == 1:
        cake = silhouette(1, CX, CY, 100)
        plain_tile(svg, cake, c)
        svg.poly(band(cake.poly, 0, 34), fill="#FFFFFF", fill_opacity=0.85)
        drips = [(0, 34)] + [(x, 34 + 7 * math.sin((x - 14) / 100 * math.pi * 5) ** 2) for x in range(14, 116, 4)]
        svg.poly(clip(drips + [(128, 34), (128, 30), (0, 30)], cake.poly), fill="#FFFFFF", fill_opacity=0.85)
        for x, y in ((48, 22), (64, 18), (80, 22)):
            svg.add("circle", cx=float(x), cy=float(y), r=7.0, fill=dark(c, 0.35), stroke=dark(c, 0.6),
                    stroke_width=1.5)
            svg.add("circle", cx=float(x - 2), cy=float(y - 2), r=2.0, fill="#FFFFFF", fill_opacity=0.7)
        svg.path("M20 78 H108", stroke=dark(c, 0.2), stroke_width=3.0, stroke_opacity=0.5)
        outline(svg, cake, c)
        gloss(svg, 30, 52, 6, 3, -10, 0.4)
    elif tile_id == 2:
        cheese = silhouette(2, CX, CY + 2, TILE_SIZE)
        plain_tile(svg, cheese, c)
        svg.poly(band(cheese.poly, 96, 130), fill=light(c, 0.4))
        for x, y, r in ((56, 78, 7), (76, 66, 5), (74, 90, 5.5), (62, 50, 4), (40, 94, 4)):
            svg.add("circle", cx=float(x), cy=float(y), r=float(r), fill=dark(c, 0.2), stroke=dark(c, 0.35),
                    stroke_width=1.5)
        outline(svg, cheese, c)
        gloss(svg, 54, 40, 3.5, 10, 28, 0.55)
    elif tile_id == 3:
        waffle = silhouette(3, CX, CY, TILE_SIZE + 4)
        plain_tile(svg, waffle, c)
        inner = shrink(waffle.poly, 9)
        svg.poly(inner, fill=c)
        for k in range(-3, 4):
            offset = k * 16
            for direction in (1, -1):
                p0 = (CX - 80 + offset, CY - 80 * direction)
                p1 = (CX + 80 + offset, CY + 80 * direction)
                svg.poly(strip(inner, p0, p1, 3.5), fill=dark(c, 0.2), fill_opacity=0.55)
        for x, y, r in ((57, 46, 8), (71, 46, 8), (64, 38, 9), (64, 48, 8)):
            svg.add("circle", cx=float(x), cy=float(y), r=float(r), fill="#FFFDF5", stroke=dark(c, 0.1),
                    stroke_width=1.5)
        for x, y, r in ((57, 46, 7), (71, 46, 7), (64, 38, 8), (64, 48, 7)):
            svg.add("circle", cx=float(x), cy=float(y), r=float(r), fill="#FFFDF5")
        outline(svg, waffle, c)
        gloss(svg, 48, 34, 7, 3, -45, 0.5)
    elif tile_id == 4:
        fruit = silhouette(4, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, fruit, c)
        flesh = rounded(star_points(CX, CY + 4.4, 44, 20), [6 if i % 2 == 0 else 3 for i in range(10)])
        svg.path(flesh, fill="none", stroke=light(c, 0.5), stroke_width=4.0, stroke_linejoin="round")
        for i in range(5):
            tip = rot((0, -40), i * 72)
            svg.path(poly_path([(CX, CY + 4.4), (CX + tip[0], CY + 4.4 + tip[1])], False), stroke=light(c, 0.75),
                     stroke_width=2.0)
            x, y = rot((0, -14), i * 72)
            svg.path(ellipse(CX + x, CY + 4.4 + y, 2.6, 5, i * 72), fill=dark(c, 0.3))
        svg.path(rounded(star_points(CX, CY + 4.4, 7, 3.5), 1), fill=light(c, 0.8))
        outline(svg, fruit, c)
        gloss(svg, 52, 36, 6, 3, -55, 0.6)
    else:
        svg.path("M64 30 Q62 18 70 10", fill="none", stroke=LEAF_DARK, stroke_width=5.0, stroke_linecap="round")
        fig = heart(64, 66, 102)
        plain_tile(svg, fig, c)
        svg.path(heart(64, 69, 80), fill="none", stroke=light(c, 0.5), stroke_width=4.0)
        svg.path(heart(64, 72, 40), fill=mix(c, "#8A4B12", 0.45))
        svg.path(ellipse(58, 66, 4, 2, -40), fill="#FFFFFF", fill_opacity=0.5)
        gloss(svg, 36, 46, 8, 4, -50, 0.5)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Festival: balloon, gift box, party hat, kite, star ornament, heart lantern


def festival(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if tile_id == 0:
        svg.path("M64 104 Q70 114 84 116 Q100 118 104 126", fill="none", stroke="#6B5A6E", stroke_width=2.5,
                 stroke_linecap="round")
        balloon = ellipse(64, 54, 39, 50)
        plain_tile(svg, balloon, c)
        knot = rounded([(64, 98), (72, 107), (56, 107)], 2)
        svg.path(knot, fill=c, stroke=dark(c), stroke_width=3.0, stroke_linejoin="round")
        gloss(svg, 46, 30, 8, 14, 30, 0.5)
        gloss(svg, 84, 76, 3, 6, 30, 0.3)
    elif tile_id == 1:
        box = rounded([(18, 30), (110, 30), (110, 112), (18, 112)], 14)
        plain_tile(svg, box, c)
        ribbon = "#FFF4DC"
        svg.poly(clip([(56, 0), (72, 0), (72, 128), (56, 128)], box.poly), fill=ribbon)
        svg.poly(clip([(0, 58), (128, 58), (128, 72), (0, 72)], box.poly), fill=ribbon)
        svg.poly(band(box.poly, 30, 44), fill="#000000", fill_opacity=0.1)
        outline(svg, box, c)
        for angle in (-60, 60):
            svg.path(leaf(64, 30, 34, 13, angle * 1.05), fill=ribbon, stroke=dark(c), stroke_width=3.0,
                     stroke_linejoin="round")
        svg.add("circle", cx=64.0, cy=28.0, r=6.0, fill=ribbon, stroke=dark(c), stroke_width=3.0)
        gloss(svg, 32, 44, 6, 3, -20, 0.5)
    elif tile_id == 2:
        hat = silhouette(2, CX, CY + 6, TILE_SIZE - 4)
        plain_tile(svg, hat, c)
        for k in range(-4, 5):
            p0 = (CX - 60 + k * 22, CY + 60)
            p1 = (CX + 20 + k * 22, CY - 60)
            svg.poly(strip(hat.poly, p0, p1, 5), fill="#FFFFFF", fill_opacity=0.6)
        svg.poly(band(hat.poly, 96, 130), fill="#FFFFFF", fill_opacity=0.85)
        outline(svg, hat, c)
        svg.add("circle", cx=64.0, cy=16.0, r=9.0, fill="#FFFFFF", stroke=dark(c), stroke_width=3.0)
        gloss(svg, 56, 46, 3, 9, 28, 0.55)
    elif tile_id == 3:
        kx, ky = 60, 56
        svg.path(f"M{kx} {ky + 52} Q{kx + 2} 122 {kx + 22} 114 Q{kx + 44} 106 {kx + 62} 118", fill="none",
                 stroke=dark(c), stroke_width=3.0, stroke_linecap="round")
        for bx, by in ((kx + 22, 114), (kx + 48, 110)):
            svg.poly([(bx - 8, by - 7), (bx + 8, by + 7), (bx + 8, by - 7), (bx - 8, by + 7)], fill=PALETTE[1],
                     stroke=dark(PALETTE[1]), stroke_width=2.0, stroke_linejoin="round")
        kite = silhouette(3, kx, ky, 100)
        shadow(svg, kite)
        body(svg, kite, c, 0.1, 0.1)
        top, right, bottom, left = (kx, ky - 55), (kx + 55, ky), (kx, ky + 55), (kx - 55, ky)
        centre = (kx, ky - 8)
        svg.poly(clip([top, centre, left], kite.poly), fill=light(c, 0.6))
        for a, b in ((top, bottom), ((kx - 55, ky - 8), (kx + 55, ky - 8))):
            svg.poly(strip(kite.poly, a, b, 5), fill=dark(c, 0.3))
        outline(svg, kite, c)
        gloss(svg, 42, 32, 7, 3, -45, 0.5)
    elif tile_id == 4:
        ornament = silhouette(4, CX, CY + 2, TILE_SIZE + 6)
        plain_tile(svg, ornament, c)
        inner = rounded(star_points(CX, CY + 6.4, 36, 16), [4 if i % 2 == 0 else 2 for i in range(10)])
        svg.path(inner, fill="none", stroke=light(c, 0.55), stroke_width=3.0, stroke_linejoin="round")
        for x, y, s in ((CX, CY + 6, 9), (CX - 20, CY - 4, 4), (CX + 18, CY + 20, 4)):
            svg.path(rounded(star_points(x, y, s, s * 0.3, 4, -90), 0.5), fill="#FFFFFF")
        outline(svg, ornament, c)
        gloss(svg, 52, 38, 6, 3, -55, 0.6)
    else:
        for x in (60, 64, 68):
            svg.path(f"M{x} 112 L{x + (x - 64) * 0.5} 126", stroke=GOLD, stroke_width=2.5, stroke_linecap="round")
        lantern = silhouette(5, CX, CY, TILE_SIZE + 6)
        plain_tile(svg, lantern, c)
        for x, bulge, y0, y1 in ((38, -6, 30, 78), (64, 0, 40, 104), (90, 6, 30, 78)):
            svg.path(f"M{x} {y0} Q{x + bulge} {(y0 + y1) / 2} {x} {y1}", fill="none", stroke=dark(c, 0.3),
                     stroke_opacity=0.5, stroke_width=3.0, stroke_linecap="round")
        svg.path("M26 58 Q64 70 102 58", fill="none", stroke=GOLD, stroke_width=6.0, stroke_linecap="round")
        outline(svg, lantern, c)
        gloss(svg, 38, 38, 8, 4, -40, 0.5)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Colors: the plain shapes in white and greys; the game tints them with the tile's colour


def colors(tile_id):
    svg = Svg(128, 128)
    size = TILE_SIZE + (6 if tile_id in (3, 4, 5) else 0)
    shape = silhouette(tile_id, CX, CY + (2 if tile_id == 2 else 0), size)
    shadow(svg, shape)
    ys = [p[1] for p in shape.poly]
    fill = svg.linear([(0, "#FFFFFF"), (0.5, "#EBEBEB"), (1, "#CFCFCF")], 0, min(ys), 0, max(ys))
    svg.path(shape, fill=fill)
    inner = silhouette(tile_id, CX, CY + (6 if tile_id == 2 else 1), size * 0.56)
    svg.path(inner, fill="#FFFFFF", fill_opacity=0.7)
    svg.path(shape, fill="none", stroke="#7C7C7C", stroke_width=5.0, stroke_linejoin="round")
    highlights = {0: (44, 38, 10, 5, -40), 1: (36, 30, 10, 4, -20), 2: (54, 42, 3.5, 11, 28),
                  3: (48, 36, 8, 3.5, -45), 4: (52, 36, 6, 3, -55), 5: (40, 32, 10, 4, -20)}
    gloss(svg, *highlights[tile_id], 0.9)
    return svg.text()


PACK_DRAWERS = {"Sweets": sweets, "Vegetables": vegetables, "Travel": travel, "Food": food, "Festival": festival,
                "Colors": colors}


# ---------------------------------------------------------------------------------------------
# Super element icons, one per tile id in that id's colour, each with the id's shape as an emblem


def emblem(svg, tile_id, cx, cy, size, fill="#FFFFFF", stroke=None, width=2.0):
    shape = silhouette(tile_id, cx, cy, size)
    svg.path(shape, fill=fill, stroke=stroke or dark(PALETTE[tile_id]), stroke_width=width, stroke_linejoin="round")


def badge(svg, tile_id, cx, cy, r):
    c = PALETTE[tile_id]
    svg.add("circle", cx=float(cx), cy=float(cy), r=float(r), fill="#FFFFFF", stroke=dark(c), stroke_width=3.0)
    emblem(svg, tile_id, cx, cy, r * 1.15, fill=c, width=1.5)


def rocket(svg, tile_id, cx, cy, scale, angle, with_emblem=True):
    """A stubby, bold rocket pointing up (turned by angle), about 112 units tall at scale 1: a full-colour
    hull with a thick outline, broad fins, a porthole with the id's emblem and a big flame."""
    c = PALETTE[tile_id]
    svg.body.append(f'<g transform="translate({num(cx)} {num(cy)}) rotate({num(angle)}) scale({num(scale)})">')
    svg.path("M-19 30 Q-22 50 0 62 Q22 50 19 30 Z", fill="#FF7A1A", stroke="#B83A06", stroke_width=3.0,
             stroke_linejoin="round")
    svg.path("M-10 30 Q-11 45 0 53 Q11 45 10 30 Z", fill="#FFE066")
    for side in (-1, 1):
        fin = rounded([(side * 20, 0), (side * 38, 20), (side * 38, 36), (side * 20, 28)], 4)
        svg.path(fin, fill=dark(c, 0.25), stroke=dark(c, 0.6), stroke_width=4.5, stroke_linejoin="round")
    hull = svg.linear([(0, light(c, 0.2)), (0.35, c), (0.7, c), (1, dark(c, 0.3))], -26, 0, 26, 0)
    outline_d = "M-26 30 L-26 -8 Q-26 -38 0 -54 Q26 -38 26 -8 L26 30 Z"
    svg.path(outline_d, fill=hull, stroke=dark(c, 0.6), stroke_width=5.0, stroke_linejoin="round")
    svg.path("M-24 -20 Q-20 -40 0 -52 Q20 -40 24 -20 Z", fill=dark(c, 0.3))
    svg.path(rounded([(-18, 28), (18, 28), (15, 37), (-15, 37)], 2), fill="#4A4654", stroke=dark(c, 0.6),
             stroke_width=3.0, stroke_linejoin="round")
    svg.add("circle", cx=0.0, cy=2.0, r=15.0, fill="#FFFFFF", stroke=dark(c, 0.6), stroke_width=4.0)
    if with_emblem:
        emblem(svg, tile_id, 0, 2, 18, fill=c, width=2.0)
    svg.path(ellipse(-15, -6, 3.5, 13), fill="#FFFFFF", fill_opacity=0.55)
    svg.body.append("</g>")


def bomb(svg, tile_id, cx, cy, scale, radius=40.0, spark_size=15.0):
    """A round bomb in the id's colour with a metal cap, a curled fuse and a bright spark; the id's
    emblem sits on a small white badge, so no plain shape floats on the shell."""
    c = PALETTE[tile_id]
    svg.body.append(f'<g transform="translate({num(cx)} {num(cy)}) scale({num(scale)})">')
    svg.path(circle(0, 10, radius), fill="#000000", fill_opacity=0.22, transform="translate(0 5)")
    shell = svg.radial([(0, light(c, 0.35)), (0.45, c), (1, dark(c, 0.5))], -radius * 0.35, 10 - radius * 0.4,
                       radius * 1.35)
    svg.path(circle(0, 10, radius), fill=shell, stroke=dark(c, 0.65), stroke_width=5.0)
    # The cap: a short metal neck turned towards the fuse.
    neck = [rot(p, 35, (0, 10)) for p in ((-11, 10 - radius - 9), (11, 10 - radius - 9), (13, 10 - radius + 7),
                                          (-13, 10 - radius + 7))]
    metal = svg.linear([(0, "#B9B6C2"), (0.5, "#7B7788"), (1, "#4A4656")], -13, 0, 13, 0)
    svg.path(rounded(neck, 3), fill=metal, stroke="#2C2836", stroke_width=3.5, stroke_linejoin="round")
    fuse_start = rot((0, 10 - radius - 8), 35, (0, 10))
    end = (fuse_start[0] + 18, fuse_start[1] - 14)
    svg.path(f"M{num(fuse_start[0])} {num(fuse_start[1])} Q{num(fuse_start[0] + 1)} {num(fuse_start[1] - 16)} "
             f"{num(end[0])} {num(end[1])}", fill="none", stroke="#6B4A2A", stroke_width=6.0, stroke_linecap="round")
    svg.path(rounded(star_points(end[0], end[1], spark_size, spark_size * 0.4, 8), 1), fill="#FFD23F",
             stroke="#E06A00", stroke_width=2.5, stroke_linejoin="round")
    svg.add("circle", cx=float(end[0]), cy=float(end[1]), r=spark_size * 0.3, fill="#FFFFFF")
    svg.path(ellipse(-radius * 0.4, 10 - radius * 0.42, radius * 0.26, radius * 0.15, -40), fill="#FFFFFF",
             fill_opacity=0.6)
    badge(svg, tile_id, radius * 0.2, 10 + radius * 0.22, radius * 0.36)
    svg.body.append("</g>")


def colour_orb(svg, tile_id, cx, cy, r):
    """The colour killer: a dark glass orb ringed with every tile colour, the id's own colour glowing in
    its heart. Dark and many-coloured, it looks like no tile of any pack."""
    c = PALETTE[tile_id]
    svg.path(circle(cx, cy, r), fill="#000000", fill_opacity=0.25, transform="translate(0 5)")
    shell = svg.radial([(0, "#5A4A7A"), (0.6, "#2C2140"), (1, "#140E22")], cx - r * 0.3, cy - r * 0.35, r * 1.3)
    svg.path(circle(cx, cy, r), fill=shell)
    count = 12
    for i in range(count):
        a = math.radians(-90 + 360 * i / count)
        x, y = cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a)
        colour = PALETTE[(i + tile_id) % len(PALETTE)]
        svg.add("circle", cx=float(x), cy=float(y), r=r * 0.13, fill=colour, stroke="#FFFFFF",
                stroke_width=max(1.0, r * 0.03))
    glow = svg.radial([(0, light(c, 0.6)), (0.55, c), (1, c, 0)], cx, cy, r * 0.55)
    svg.add("circle", cx=float(cx), cy=float(cy), r=r * 0.55, fill=glow)
    svg.path(circle(cx, cy, r), fill="none", stroke="#0C0816", stroke_width=max(2.0, r * 0.08))
    svg.path(ellipse(cx - r * 0.36, cy - r * 0.46, r * 0.3, r * 0.13, -30), fill="#FFFFFF", fill_opacity=0.65)
    badge(svg, tile_id, cx, cy, r * 0.3)


def burst(svg, tile_id, cx, cy, outer, inner, points, opacity=1.0):
    c = PALETTE[tile_id]
    svg.path(rounded(star_points(cx, cy, outer, inner, points), 2), fill=light(c, 0.65), fill_opacity=opacity,
             stroke=light(c, 0.2), stroke_width=2.5, stroke_linejoin="round")


def super_icon(kind, tile_id):
    c = PALETTE[tile_id]
    svg = Svg(128, 128)
    if kind == "RocketVertical":
        rocket(svg, tile_id, 64, 62, 1.08, 0)
    elif kind == "Bomb":
        bomb(svg, tile_id, 60, 66, 1.0)
    elif kind == "ColorKiller":
        colour_orb(svg, tile_id, 64, 62, 50)
    elif kind == "CrossRocket":
        burst(svg, tile_id, 64, 64, 62, 46, 8)
        rocket(svg, tile_id, 61, 64, 0.9, 90, with_emblem=False)
        rocket(svg, tile_id, 64, 61, 0.9, 0, with_emblem=False)
        badge(svg, tile_id, 64, 59, 13)
    elif kind == "SuperCrossRocket":
        burst(svg, tile_id, 64, 64, 62, 50, 12, 0.9)
        t, b, a, w = 60, 33, 28, 18
        quarter = [(0, -t), (a, -b), (w, -b), (w, -w)]
        outline_points = []
        for k in range(4):
            outline_points.extend(rot(p, 90 * k) for p in quarter)
        plus = [(64 + x, 64 + y) for x, y in outline_points]
        svg.path(rounded(plus, 3), fill="#000000", fill_opacity=0.2, transform="translate(0 4)")
        fill = svg.radial([(0, light(c, 0.35)), (0.6, c), (1, dark(c, 0.2))], 54, 54, 70)
        svg.path(rounded(plus, 3), fill=fill, stroke=dark(c), stroke_width=4.0, stroke_linejoin="round")
        for k in range(4):
            for offset in (-10, 0, 10):
                p0 = rot((offset, -20), 90 * k)
                p1 = rot((offset, -b + 4 if offset else -b - 10), 90 * k)
                svg.path(poly_path([(64 + p0[0], 64 + p0[1]), (64 + p1[0], 64 + p1[1])], False), stroke="#FFFFFF",
                         stroke_width=3.5, stroke_linecap="round", stroke_opacity=0.85)
        badge(svg, tile_id, 64, 64, 16)
    elif kind == "SuperBomb":
        svg.path(rounded(star_points(64, 66, 62, 46, 12), 2), fill="#FFD23F", stroke="#E07A00", stroke_width=3.0,
                 stroke_linejoin="round")
        svg.path(rounded(star_points(64, 66, 52, 40, 12, -75), 2), fill="#FFF3B0", fill_opacity=0.9)
        bomb(svg, tile_id, 60, 62, 1.05, radius=38.0, spark_size=16.0)
    elif kind == "ColorRockets":
        colour_orb(svg, tile_id, 60, 66, 38)
        rocket(svg, tile_id, 98, 30, 0.56, 45, with_emblem=False)
        rocket(svg, tile_id, 28, 100, 0.56, 225, with_emblem=False)
    elif kind == "ColorBombs":
        colour_orb(svg, tile_id, 56, 68, 38)
        bomb(svg, tile_id, 96, 34, 0.5)
        bomb(svg, tile_id, 27, 100, 0.46)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Effects


def crush_particle(tile_id):
    c = PALETTE[tile_id]
    svg = Svg(32, 32)
    shape = silhouette(tile_id, 16, 16, 25)
    fill = svg.linear([(0, light(c, 0.4)), (1, c)], 0, 4, 0, 28)
    svg.path(shape, fill=fill, stroke=dark(c), stroke_width=2.0, stroke_linejoin="round")
    svg.path(ellipse(12, 11, 3.5, 1.8, -35), fill="#FFFFFF", fill_opacity=0.7)
    return svg.text()


def spark():
    svg = Svg(128, 128)
    glow = svg.radial([(0, "#FFFFFF", 1), (0.2, "#FFF7C2", 0.95), (0.5, "#FFC23F", 0.5), (1, "#FF8A00", 0)], 64, 64, 62)
    svg.add("circle", cx=64.0, cy=64.0, r=62.0, fill=glow)
    for i in range(8):
        length = 60 if i % 2 == 0 else 40
        ray = [rot(p, i * 45, (64, 64)) for p in ((64, 64 - length), (69, 58), (64, 64 + 4), (59, 58))]
        svg.poly(ray, fill="#FFFFFF", fill_opacity=0.9)
    svg.add("circle", cx=64.0, cy=64.0, r=12.0, fill="#FFFFFF")
    return svg.text()


def streak():
    """A rocket's trail, stretched along its row or column: a white-hot core in a warm glow. Only
    horizontal bands, so any length looks the same."""
    svg = Svg(256, 64)
    glow = svg.linear([(0, "#FF8A00", 0), (0.2, "#FFB43F", 0.65), (0.34, "#FFE9A0", 1), (0.42, "#FFFFFF", 1),
                       (0.58, "#FFFFFF", 1), (0.66, "#FFE9A0", 1), (0.8, "#FFB43F", 0.65), (1, "#FF8A00", 0)],
                      0, 0, 0, 64)
    svg.add("rect", x=0.0, y=0.0, width=256.0, height=64.0, fill=glow)
    return svg.text()


def beam():
    """A colour killer's beam, stretched from the killer to a tile it takes."""
    svg = Svg(256, 32)
    glow = svg.linear([(0, "#B48CFF", 0), (0.3, "#D9C4FF", 0.75), (0.5, "#FFFFFF", 1), (0.7, "#D9C4FF", 0.75),
                       (1, "#B48CFF", 0)], 0, 0, 0, 32)
    svg.add("rect", x=0.0, y=0.0, width=256.0, height=32.0, fill=glow)
    return svg.text()


def ring():
    """A bomb's shock ring: a bright band with a soft glow either side, clear in the middle."""
    svg = Svg(128, 128)
    glow = svg.radial([(0, "#FFFFFF", 0), (0.62, "#FFE27A", 0), (0.8, "#FFFFFF", 0.95), (0.9, "#FFB43F", 0.7),
                       (1, "#FF8A00", 0)], 64, 64, 64)
    svg.add("circle", cx=64.0, cy=64.0, r=64.0, fill=glow)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Interface


def round_button(glyph, colour_top=BUTTON_TOP, colour_bottom=BUTTON_BOTTOM, edge=BUTTON_EDGE):
    """A 120 x 120 round button with a white glyph drawn by glyph(svg)."""
    svg = Svg(120, 120)
    svg.add("circle", cx=60.0, cy=63.0, r=55.0, fill="#000000", fill_opacity=0.25)
    fill = svg.linear([(0, colour_top), (1, colour_bottom)], 0, 6, 0, 114)
    svg.add("circle", cx=60.0, cy=59.0, r=54.0, fill=fill, stroke=edge, stroke_width=4.0)
    svg.path(ellipse(60, 26, 32, 10), fill="#FFFFFF", fill_opacity=0.2)
    glyph(svg)
    return svg.text()


def glyph_stroke(svg, d, width=12.0, colour="#FFFFFF"):
    svg.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def pause_glyph(svg):
    for x in (42, 66):
        svg.path(rounded([(x, 36), (x + 13, 36), (x + 13, 84), (x, 84)], 4), fill="#FFFFFF")


def gear_glyph(svg):
    pts = []
    teeth = 8
    for i in range(teeth):
        base = i * 360 / teeth
        for a, r in ((-20, 30), (-11, 40), (11, 40), (20, 30)):
            pts.append(rot((60, 60 - r), base + a, (60, 60)))
    gear = rounded(pts, 2.5)
    hole = circle(60, 60, 12)
    svg.path(gear.d + " " + hole.d, fill="#FFFFFF", fill_rule="evenodd")


def note_glyph(svg):
    svg.path(ellipse(44, 82, 11, 8, -20), fill="#FFFFFF")
    svg.path(ellipse(80, 74, 11, 8, -20), fill="#FFFFFF")
    svg.poly([(50, 82), (55, 82), (55, 38), (50, 38)], fill="#FFFFFF")
    svg.poly([(86, 74), (91, 74), (91, 30), (86, 30)], fill="#FFFFFF")
    svg.path(rounded([(50, 34), (91, 26), (91, 38), (50, 46)], 2), fill="#FFFFFF")


def speaker_glyph(svg):
    svg.path(rounded([(28, 48), (42, 48), (60, 32), (60, 88), (42, 72), (28, 72)], 3), fill="#FFFFFF")
    for r in (12, 24):
        p0, p1 = rot((60 + r, 60), -45, (60, 60)), rot((60 + r, 60), 45, (60, 60))
        glyph_stroke(svg, f"M{num(p0[0])} {num(p0[1])} A{r} {r} 0 0 1 {num(p1[0])} {num(p1[1])}", 7.0)


def hint_glyph(svg):
    """A spark with a small rocket: the board shows what a large group will make."""
    svg.path(rounded(star_points(60, 60, 34, 12, 4), 2), fill="#FFFFFF")
    for x, y, r in ((86, 34, 8), (34, 86, 6)):
        svg.path(rounded(star_points(x, y, r, r * 0.4, 4), 1), fill="#FFFFFF")


def vibration_glyph(svg):
    """A phone with short shake lines either side."""
    svg.path(rounded([(46, 28), (74, 28), (74, 92), (46, 92)], 7), fill="#FFFFFF")
    svg.path(rounded([(51, 36), (69, 36), (69, 80), (51, 80)], 2), fill=BUTTON_BOTTOM)
    glyph_stroke(svg, "M34 44 L30 52 L34 60 L30 68 L34 76", 5.0)
    glyph_stroke(svg, "M86 44 L90 52 L86 60 L90 68 L86 76", 5.0)


def still_glyph(svg):
    """A ball resting on the ground: reduced motion on."""
    svg.add("circle", cx=60.0, cy=56.0, r=17.0, fill="#FFFFFF")
    glyph_stroke(svg, "M32 82 L88 82", 6.0)


def moving_glyph(svg):
    """A ball rushing along with speed lines behind it: reduced motion off."""
    svg.add("circle", cx=70.0, cy=60.0, r=17.0, fill="#FFFFFF")
    glyph_stroke(svg, "M28 50 L44 50 M24 62 L44 62 M30 74 L46 74", 5.0)


def slash(svg, under):
    glyph_stroke(svg, "M30 30 L90 90", 16.0, under)
    glyph_stroke(svg, "M30 30 L90 90", 7.0)


def ui_files():
    files = {}

    fader = Svg(16, 16)
    fader.add("rect", x=0.0, y=0.0, width=16.0, height=16.0, fill="#000000")
    files["fader.svg"] = fader.text()

    # Pointing hand; the fingertip is at about (52, 8).
    hand = Svg(128, 128)
    parts = [rounded([(42, 6), (62, 6), (62, 74), (42, 74)], 10),
             rounded([(40, 54), (102, 54), (102, 112), (40, 112)], 20),
             rounded([(58, 46), (78, 46), (78, 74), (58, 74)], 10),
             rounded([(74, 50), (94, 50), (94, 76), (74, 76)], 10),
             rounded([(88, 58), (104, 58), (104, 82), (88, 82)], 8),
             ellipse(38, 80, 12, 22, -40),
             rounded([(52, 104), (96, 104), (96, 124), (52, 124)], 6)]
    for part in parts:
        hand.path(part, fill="#000000", fill_opacity=0.18, transform="translate(3 4)")
    for part in parts:
        hand.path(part, fill=INK, stroke=INK, stroke_width=10.0, stroke_linejoin="round")
    for part in parts[:-1]:
        hand.path(part, fill="#FFFFFF")
    hand.path(parts[-1], fill="#CFE3EE")
    for d in ("M62 66 L62 74", "M78 70 L78 76", "M93 74 L93 80", "M44 72 Q50 84 60 86"):
        glyph_stroke(hand, d, 3.0, INK)
    hand.path(ellipse(48, 20, 2.5, 7), fill="#DDE6EE")
    files["hand.svg"] = hand.text()

    bar_back = Svg(280, 44)
    bar_back.path(rounded([(2, 2), (278, 2), (278, 42), (2, 42)], 20), fill=INK, fill_opacity=0.55, stroke="#FFFFFF",
                  stroke_opacity=0.6, stroke_width=3.0)
    files["starbar_back.svg"] = bar_back.text()

    # Filled from the left by the game, so it looks the same along its whole length.
    bar_fill = Svg(280, 44)
    gold = bar_fill.linear([(0, "#FFE88A"), (0.5, GOLD), (1, "#CC8A0A")], 0, 6, 0, 38)
    bar_fill.path(rounded([(6, 6), (274, 6), (274, 38), (6, 38)], 16), fill=gold)
    bar_fill.path(rounded([(14, 10), (266, 10), (266, 17), (14, 17)], 3.5), fill="#FFFFFF", fill_opacity=0.45)
    files["starbar_fill.svg"] = bar_fill.text()

    for name, lit in (("star.svg", True), ("star_empty.svg", False)):
        star = Svg(64, 64)
        shape = rounded(star_points(32, 34, 30, 14), [4 if i % 2 == 0 else 2 for i in range(10)])
        if lit:
            star.path(shape, fill="#000000", fill_opacity=0.22, transform="translate(0 3)")
            fill = star.linear([(0, "#FFF2A8"), (0.5, GOLD), (1, "#D9920E")], 0, 4, 0, 62)
            star.path(shape, fill=fill, stroke=GOLD_DARK, stroke_width=3.0, stroke_linejoin="round")
            star.path(ellipse(25, 22, 5, 2.5, -50), fill="#FFFFFF", fill_opacity=0.75)
        else:
            star.path(shape, fill="#2C2238", fill_opacity=0.45, stroke="#FFFFFF", stroke_opacity=0.6, stroke_width=2.5,
                      stroke_linejoin="round")
        files[name] = star.text()

    objective = Svg(200, 130)
    objective.path(rounded([(4, 4), (196, 4), (196, 126), (4, 126)], 28), fill="#FFFFFF", fill_opacity=0.85,
                   stroke=INK, stroke_opacity=0.3, stroke_width=3.0)
    files["objective.svg"] = objective.text()

    # Light, because the level, moves and score are written on it in the dark ink colour.
    top = Svg(1080, 260)
    outline_d = "M0 0 H1080 V196 Q1080 250 1026 250 H54 Q0 250 0 196 Z"
    top.path(outline_d, fill="#000000", fill_opacity=0.16, transform="translate(0 8)")
    fill = top.linear([(0, "#FFFFFF"), (1, CREAM)], 0, 0, 0, 250)
    top.path(outline_d, fill=fill, fill_opacity=0.94)
    top.path("M3 0 V196 Q3 247 54 247 H1026 Q1077 247 1077 196 V0", fill="none", stroke=INK, stroke_opacity=0.35,
             stroke_width=5.0)
    top.path(rounded([(360, 22), (720, 22), (720, 236), (360, 236)], 40), fill=PALE_GOLD, stroke=GOLD,
             stroke_width=4.0)
    files["topbar.svg"] = top.text()

    # The same card standing beside the board on a wide screen: the pause button and the level at its
    # top, the moves on the plate, the score, the stars and the objectives below.
    column = Svg(900, 1500)
    column_d = "M54 0 H846 Q900 0 900 54 V1436 Q900 1490 846 1490 H54 Q0 1490 0 1436 V54 Q0 0 54 0 Z"
    column.path(column_d, fill="#000000", fill_opacity=0.16, transform="translate(0 8)")
    column_fill = column.linear([(0, "#FFFFFF"), (1, CREAM)], 0, 0, 0, 1490)
    column.path(column_d, fill=column_fill, fill_opacity=0.94)
    column.path("M54 3 H846 Q897 3 897 54 V1436 Q897 1487 846 1487 H54 Q3 1487 3 1436 V54 Q3 3 54 3 Z", fill="none",
                stroke=INK, stroke_opacity=0.35, stroke_width=5.0)
    column.path(rounded([(110, 310), (790, 310), (790, 640), (110, 640)], 40), fill=PALE_GOLD, stroke=GOLD,
                stroke_width=4.0)
    files["hudcolumn.svg"] = column.text()

    files["pause.svg"] = round_button(pause_glyph)
    files["gear.svg"] = round_button(gear_glyph)
    files["music_on.svg"] = round_button(note_glyph)
    files["music_off.svg"] = round_button(lambda s: (note_glyph(s), slash(s, "#5D6169")), "#777B84", GREY, "#3A3D44")
    files["sound_on.svg"] = round_button(speaker_glyph)
    files["sound_off.svg"] = round_button(lambda s: (speaker_glyph(s), slash(s, "#5D6169")), "#777B84", GREY,
                                          "#3A3D44")
    files["hints_on.svg"] = round_button(hint_glyph)
    files["hints_off.svg"] = round_button(lambda s: (hint_glyph(s), slash(s, "#5D6169")), "#777B84", GREY, "#3A3D44")
    files["vibration_on.svg"] = round_button(vibration_glyph)
    files["vibration_off.svg"] = round_button(lambda s: (vibration_glyph(s), slash(s, "#5D6169")), "#777B84", GREY,
                                              "#3A3D44")
    files["motion_on.svg"] = round_button(still_glyph)
    files["motion_off.svg"] = round_button(moving_glyph, "#777B84", GREY, "#3A3D44")

    # Under the icon of the super element a large group will make, on the tile's corner.
    badge_svg = Svg(64, 64)
    badge_svg.add("circle", cx=32.0, cy=34.0, r=29.0, fill="#000000", fill_opacity=0.25)
    badge_svg.add("circle", cx=32.0, cy=32.0, r=29.0, fill="#FFFFFF", stroke=INK, stroke_width=3.0)
    files["hint_badge.svg"] = badge_svg.text()

    files["close.svg"] = round_button(lambda s: glyph_stroke(s, "M40 40 L80 80 M80 40 L40 80", 13.0), "#CC5A30", RED,
                                      "#6E2710")
    files["check.svg"] = round_button(lambda s: glyph_stroke(s, "M34 62 L52 80 L88 42", 13.0), "#378E5C", GREEN,
                                      "#17452B")
    files["home.svg"] = round_button(lambda s: (
        s.path(rounded([(60, 26), (96, 58), (86, 58), (86, 90), (34, 90), (34, 58), (24, 58)], 3), fill="#FFFFFF"),
        s.path(rounded([(52, 68), (68, 68), (68, 90), (52, 90)], 2), fill=BUTTON_BOTTOM)))

    def restart_glyph(s):
        p0 = rot((60, 34), 40, (60, 60))
        p1 = rot((60, 34), -60, (60, 60))
        glyph_stroke(s, f"M{num(p0[0])} {num(p0[1])} A26 26 0 1 1 {num(p1[0])} {num(p1[1])}", 10.0)
        head = [rot(p, -60, (60, 60)) for p in ((60, 20), (76, 34), (60, 48))]
        s.path(rounded(head, 2), fill="#FFFFFF")

    files["restart.svg"] = round_button(restart_glyph)
    files["play.svg"] = round_button(lambda s: s.path(rounded([(46, 32), (90, 60), (46, 88)], 5), fill="#FFFFFF"),
                                     "#378E5C", GREEN, "#17452B")

    # The title (dark ink) sits in the pale band at the top, the level line just under it.
    panel = Svg(900, 860)
    outer = rounded([(8, 8), (892, 8), (892, 840), (8, 840)], 56)
    panel.path(outer, fill="#000000", fill_opacity=0.25, transform="translate(0 14)")
    panel.path(outer, fill=CREAM)
    panel.path("M8 180 V64 Q8 8 64 8 H836 Q892 8 892 64 V180 Z", fill=PALE_GOLD)
    panel.path("M8 180 H892", stroke=GOLD, stroke_width=6.0)
    panel.path(rounded([(44, 24), (856, 24), (856, 38), (44, 38)], 7), fill="#FFFFFF", fill_opacity=0.6)
    panel.path(outer, fill="none", stroke=INK, stroke_width=8.0)
    files["panel.svg"] = panel.text()

    # Light gold: the captions are written on them in the dark ink colour.
    for name, width, height in (("button.svg", 420, 150), ("button_wide.svg", 600, 150)):
        button = Svg(width, height)
        shape = rounded([(4, 4), (width - 4, 4), (width - 4, height - 14), (4, height - 14)], 44)
        button.path(shape, fill="#000000", fill_opacity=0.2, transform="translate(0 12)")
        button.path(shape, fill=GOLD_DARK, transform="translate(0 8)")
        fill = button.linear([(0, "#FFE48A"), (1, GOLD)], 0, 4, 0, height - 14)
        button.path(shape, fill=fill, stroke=GOLD_DARK, stroke_width=4.0)
        button.path(rounded([(34, 14), (width - 34, 14), (width - 34, 26), (34, 26)], 6), fill="#FFFFFF",
                    fill_opacity=0.5)
        files[name] = button.text()

    # A switch that is off: the wide button's shape in greys, so the whole control reads as off.
    width, height = 600, 150
    button = Svg(width, height)
    shape = rounded([(4, 4), (width - 4, 4), (width - 4, height - 14), (4, height - 14)], 44)
    button.path(shape, fill="#000000", fill_opacity=0.2, transform="translate(0 12)")
    button.path(shape, fill=GREY, transform="translate(0 8)")
    fill = button.linear([(0, "#EEF0F3"), (1, "#C3C7CE")], 0, 4, 0, height - 14)
    button.path(shape, fill=fill, stroke=GREY, stroke_width=4.0)
    files["button_wide_off.svg"] = button.text()

    # Behind a selected tile: a soft glow with a gold ring, a little larger than the tile.
    highlight = Svg(128, 128)
    glow = highlight.radial([(0, "#FFF8D0", 0.95), (0.6, "#FFE27A", 0.7), (1, "#FFD23F", 0)], 64, 64, 66)
    highlight.path(rounded([(2, 2), (126, 2), (126, 126), (2, 126)], 30), fill=glow)
    highlight.path(rounded([(8, 8), (120, 8), (120, 120), (8, 120)], 26), fill="none", stroke="#FFFFFF",
                   stroke_width=6.0)
    highlight.path(rounded([(8, 8), (120, 8), (120, 120), (8, 120)], 26), fill="none", stroke=GOLD,
                   stroke_width=3.0)
    files["highlight.svg"] = highlight.text()

    # The tap rule's selection: a bold gold ring with a dark edge, clear on every tile colour; it lies over
    # the tile, so its inside stays clear.
    selection = Svg(128, 128)
    ring_shape = rounded([(9, 9), (119, 9), (119, 119), (9, 119)], 26)
    selection.path(ring_shape, fill="none", stroke=INK, stroke_width=15.0)
    selection.path(ring_shape, fill="none", stroke=GOLD, stroke_width=10.0)
    selection.path(ring_shape, fill="none", stroke="#FFF2A8", stroke_width=3.0)
    files["selection.svg"] = selection.text()

    # A finished objective: a green badge with a white tick.
    tick = Svg(96, 96)
    tick.path(circle(48, 51, 42), fill="#000000", fill_opacity=0.22)
    tick_fill = tick.linear([(0, "#4FBF7A"), (1, GREEN)], 0, 6, 0, 90)
    tick.path(circle(48, 48, 42), fill=tick_fill, stroke="#1C5535", stroke_width=4.0)
    tick.path("M27 50 L42 65 L70 33", fill="none", stroke="#FFFFFF", stroke_width=11.0, stroke_linecap="round",
              stroke_linejoin="round")
    files["tick.svg"] = tick.text()

    cell = Svg(128, 128)
    cell.path(rounded([(3, 3), (125, 3), (125, 125), (3, 125)], 16), fill="#FFFFFF", fill_opacity=0.55,
              stroke="#5F7888", stroke_opacity=0.3, stroke_width=2.5)
    files["cell.svg"] = cell.text()
    cell_alt = Svg(128, 128)
    cell_alt.path(rounded([(3, 3), (125, 3), (125, 125), (3, 125)], 16), fill="#FFFFFF", fill_opacity=0.4,
                  stroke="#5F7888", stroke_opacity=0.3, stroke_width=2.5)
    files["cell_alt.svg"] = cell_alt.text()

    # Glass is a floor of its own, drawn under the tile: a sunken plate of warm, small square tiles in
    # two close tones, darker along its upper edge as a step down is. No shine, no pale blue and no
    # bold frame, so it reads as "a different floor", never as something to break.
    glass = Svg(128, 128)
    pane = rounded([(3, 3), (125, 3), (125, 125), (3, 125)], 16)
    glass.path(pane, fill="#C9B79C", fill_opacity=0.85)
    for row in range(4):
        for column in range(4):
            if (row + column) % 2 == 0:
                x, y = 3 + column * 30.5, 3 + row * 30.5
                square = [(x, y), (x + 30.5, y), (x + 30.5, y + 30.5), (x, y + 30.5)]
                glass.poly(clip(square, pane.poly), fill="#B39D7E", fill_opacity=0.85)
    # The step down: a shadow inside the upper and left edges, a lit lip along the lower edge.
    glass.poly(clip([(3, 3), (125, 3), (125, 11), (3, 11)], pane.poly), fill="#6E5A43", fill_opacity=0.45)
    glass.poly(clip([(3, 3), (10, 3), (10, 125), (3, 125)], pane.poly), fill="#6E5A43", fill_opacity=0.3)
    glass.poly(clip([(3, 119), (125, 119), (125, 125), (3, 125)], pane.poly), fill="#FFF3DE", fill_opacity=0.6)
    glass.path(pane, fill="none", stroke="#7A6650", stroke_opacity=0.55, stroke_width=2.5)
    files["glass.svg"] = glass.text()

    # The tutorial's spotlight: a bright plate under each tile of the group to tap.
    spot = Svg(128, 128)
    glow = spot.radial([(0, "#FFFFFF", 1), (0.75, "#FFFBEA", 0.95), (1, "#FFE27A", 0.9)], 64, 64, 90)
    spot.path(rounded([(3, 3), (125, 3), (125, 125), (3, 125)], 18), fill=glow, stroke=GOLD, stroke_width=4.0)
    files["spot.svg"] = spot.text()

    # A stepping stone of the level map's path between two levels.
    dot = Svg(64, 64)
    dot.path(circle(32, 36, 24), fill="#000000", fill_opacity=0.22)
    dot_fill = dot.linear([(0, "#FFFBEA"), (1, PALE_GOLD)], 0, 8, 0, 56)
    dot.path(circle(32, 31, 24), fill=dot_fill, stroke=GOLD_DARK, stroke_width=5.0)
    dot.path(circle(25, 24, 7), fill="#FFFFFF", fill_opacity=0.8)
    files["path_dot.svg"] = dot.text()

    # The plate under the tutorial's line of text (dark ink on it).
    caption = Svg(940, 110)
    caption.path(rounded([(4, 4), (936, 4), (936, 106), (4, 106)], 50), fill="#FFFFFF", fill_opacity=0.95,
                 stroke=GOLD, stroke_width=5.0)
    files["caption.svg"] = caption.text()

    # The frame along the board's top edge: tiles dropping in come out from under it. The middle piece
    # is stretched to the board's width, so it has only horizontal bands; the end piece (mirrored on
    # the right) rounds the outer corner.
    def frame_bands(svg, width):
        svg.add("rect", x=0.0, y=0.0, width=float(width), height=128.0, fill=svg.linear(
            [(0, FRAME_LIGHT), (0.12, FRAME), (0.8, FRAME_DARK), (1, FRAME_DARK)], 0, 0, 0, 128))
        svg.add("rect", x=0.0, y=8.0, width=float(width), height=6.0, fill="#FFFFFF", fill_opacity=0.8)
        svg.add("rect", x=0.0, y=0.0, width=float(width), height=3.0, fill=FRAME_EDGE, fill_opacity=0.6)
        svg.add("rect", x=0.0, y=104.0, width=float(width), height=12.0, fill=FRAME_DARK)
        svg.add("rect", x=0.0, y=116.0, width=float(width), height=12.0, fill=FRAME_EDGE)

    frame = Svg(256, 128)
    frame_bands(frame, 256)
    files["frame_top.svg"] = frame.text()
    frame_end = Svg(64, 128)
    outline_d = "M64 0 H30 Q0 0 0 30 V128 H64 Z"
    frame_end.path(outline_d, fill=frame_end.linear([(0, FRAME_LIGHT), (0.12, FRAME), (0.8, FRAME_DARK),
                                                      (1, FRAME_DARK)], 0, 0, 0, 128))
    frame_end.path("M64 8 H28 Q8 8 8 28 V104 H14 V28 Q14 14 28 14 H64 Z", fill="#FFFFFF", fill_opacity=0.8)
    frame_end.add("rect", x=0.0, y=104.0, width=64.0, height=12.0, fill=FRAME_DARK)
    frame_end.add("rect", x=0.0, y=116.0, width=64.0, height=12.0, fill=FRAME_EDGE)
    frame_end.path("M64 1.5 H30 Q1.5 1.5 1.5 30 V128", fill="none", stroke=FRAME_EDGE, stroke_width=3.0,
                   stroke_opacity=0.6)
    files["frame_end.svg"] = frame_end.text()

    block = Svg(128, 128)
    crate = rounded([(4, 4), (124, 4), (124, 124), (4, 124)], 12)
    block.path(crate, fill="#000000", fill_opacity=0.2, transform="translate(0 3)")
    wood = block.linear([(0, "#B98556"), (1, "#8A5A34")], 0, 4, 0, 124)
    block.path(crate, fill=wood)
    inner = [(22, 22), (106, 22), (106, 106), (22, 106)]
    block.poly(inner, fill="#7A4E2C")
    for y in (22, 50, 78):
        block.poly([(22, y), (106, y), (106, y + 26), (22, y + 26)], fill="#A0703F", stroke="#5E3B20", stroke_width=2.0)
    block.poly(strip(inner, (22, 106), (106, 22), 16), fill="#C08F5C", stroke="#5E3B20", stroke_width=2.0)
    block.path(crate, fill="none", stroke="#4E3320", stroke_width=5.0)
    block.path(rounded([(22, 22), (106, 22), (106, 106), (22, 106)], 2), fill="none", stroke="#4E3320",
               stroke_width=3.0)
    for x, y in ((13, 13), (115, 13), (13, 115), (115, 115)):
        block.add("circle", cx=float(x), cy=float(y), r=3.5, fill="#D8C8B0", stroke="#4E3320", stroke_width=1.5)
    files["block.svg"] = block.text()

    # Calm, slightly desaturated and light: the menu writes its title and level line on it in dark ink.
    background = Svg(1080, 1920)
    sky = background.linear([(0, "#E3ECF1"), (0.5, "#D2DFE7"), (1, "#BCCDD8")], 0, 0, 0, 1920)
    background.add("rect", x=0.0, y=0.0, width=1080.0, height=1920.0, fill=sky)
    for x, y, r, o in ((160, 300, 260, 0.25), (940, 620, 320, 0.2), (260, 1380, 360, 0.16), (880, 1700, 240, 0.2),
                       (560, 980, 520, 0.12)):
        background.add("circle", cx=float(x), cy=float(y), r=float(r), fill="#FFFFFF", fill_opacity=o)
    for k in range(-4, 10):
        x = k * 220
        background.poly([(x, 1920), (x + 90, 1920), (x + 90 + 1100, 0), (x + 1100, 0)], fill="#FFFFFF",
                        fill_opacity=0.08)
    shade = background.radial([(0, "#6F8797", 0), (0.7, "#6F8797", 0.03), (1, "#6F8797", 0.14)], 540, 960, 1150)
    background.add("rect", x=0.0, y=0.0, width=1080.0, height=1920.0, fill=shade)
    files["background.svg"] = background.text()

    files["logo.svg"] = emblem_logo()
    files["wordmark.svg"] = wordmark()
    return files


# Stroke outlines of the letters of the name; baseline at y 100, x-height at 42.
GLYPHS = [
    ("M0 4 H72 M36 4 V100", 72),
    ("M0 42 V76 Q0 100 24 100 Q48 100 48 76 M48 42 V100", 48),
    ("M0 100 V42 M0 62 Q0 42 20 42 Q40 42 40 62 V100 M40 62 Q40 42 60 42 Q80 42 80 62 V100", 80),
    ("M0 0 V100 M0 71 A30 29 0 1 1 60 71 A30 29 0 1 1 0 71", 60),
    ("M0 0 V80 Q0 100 18 100", 18),
    ("M0 71 H60 A30 29 0 1 0 51 92", 60),
    ("M16 10 V82 Q16 100 36 100 M0 42 H34", 36),
    ("M60 71 A30 29 0 1 0 0 71 A30 29 0 1 0 60 71 M60 42 V100", 60),
    ("M0 42 V134 M0 71 A30 29 0 1 1 60 71 A30 29 0 1 1 0 71", 60),
]


def wordmark():
    """The name of the game drawn as stroked paths, for screens that show it as art."""
    gap = 40
    bounce = [0, -8, 5, -5, 7, -3, 5, -7, 0]
    colours = [PALETTE[0], PALETTE[1], PALETTE[2], PALETTE[3], PALETTE[4], PALETTE[5], PALETTE[0], PALETTE[1],
               PALETTE[3]]
    width = sum(g[1] for g in GLYPHS) + gap * (len(GLYPHS) - 1)
    svg = Svg(width + 90, 250)
    placed = []
    x = 45
    for (d, advance), dy in zip(GLYPHS, bounce):
        placed.append((d, f"translate({x} {40 + dy})"))
        x += advance + gap
    for d, transform in placed:
        svg.body.append(f'<g transform="{transform}">')
        svg.path(d, fill="none", stroke="#000000", stroke_opacity=0.22, stroke_width=44.0, stroke_linecap="round",
                 stroke_linejoin="round", transform="translate(0 8)")
        svg.body.append("</g>")
    for d, transform in placed:
        svg.body.append(f'<g transform="{transform}">')
        svg.path(d, fill="none", stroke=INK, stroke_width=44.0, stroke_linecap="round", stroke_linejoin="round")
        svg.body.append("</g>")
    for (d, transform), colour in zip(placed, colours):
        svg.body.append(f'<g transform="{transform}">')
        svg.path(d, fill="none", stroke=colour, stroke_width=28.0, stroke_linecap="round", stroke_linejoin="round")
        svg.path(d, fill="none", stroke="#FFFFFF", stroke_opacity=0.35, stroke_width=7.0, stroke_linecap="round",
                 stroke_linejoin="round", transform="translate(-3 -4)")
        svg.body.append("</g>")
    return svg.text()


def emblem_logo():
    """The menu's logo above the name (which the game writes in its font): tiles tumbling out of a burst."""
    svg = Svg(760, 380)
    svg.path(rounded(star_points(380, 196, 178, 140, 16), 6), fill="#FFFFFF", fill_opacity=0.55)
    svg.path(rounded(star_points(380, 196, 150, 124, 16, -78.75), 6), fill=PALE_GOLD, fill_opacity=0.9)
    tiles = [(0, 150, 220, 120, -12), (1, 270, 150, 112, 8), (3, 390, 214, 136, 0), (4, 510, 150, 122, -10),
             (5, 628, 224, 118, 12), (2, 380, 80, 84, -6)]
    for tile_id, cx, cy, size, angle in tiles:
        c = PALETTE[tile_id]
        shape = silhouette(tile_id, 0, 0, size)
        svg.body.append(f'<g transform="translate({cx} {cy}) rotate({angle})">')
        svg.path(shape, fill="#000000", fill_opacity=0.22, transform="translate(0 7)")
        ys = [p[1] for p in shape.poly]
        grad = svg.linear([(0, light(c, 0.3)), (0.5, c), (1, dark(c, 0.15))], 0, min(ys), 0, max(ys))
        svg.path(shape, fill=grad, stroke=dark(c), stroke_width=7.0, stroke_linejoin="round")
        svg.path(ellipse(-size * 0.2, -size * 0.22, size * 0.13, size * 0.06, -35), fill="#FFFFFF", fill_opacity=0.6)
        svg.body.append("</g>")
    for x, y, r in ((70, 110, 10), (700, 96, 12), (236, 330, 8), (560, 330, 9), (96, 320, 6), (676, 332, 6)):
        svg.path(rounded(star_points(x, y, r * 1.6, r * 0.5, 4), 1), fill="#FFFFFF", stroke=GOLD, stroke_width=2.0)
    return svg.text()


def app_icon():
    svg = Svg(256, 256)
    frame = rounded([(8, 8), (248, 8), (248, 248), (8, 248)], 56)
    fill = svg.linear([(0, "#2F8BA3"), (1, "#1A5163")], 0, 8, 0, 248)
    svg.path(frame, fill=fill)
    svg.path(rounded([(20, 20), (236, 20), (236, 236), (20, 236)], 46), fill="none", stroke="#FFFFFF",
             stroke_opacity=0.2, stroke_width=4.0)
    for tile_id, cx, cy, size in ((0, 80, 80, 80), (3, 177, 79, 88), (4, 79, 176, 90), (1, 176, 175, 76)):
        shape = silhouette(tile_id, cx, cy, size)
        c = PALETTE[tile_id]
        svg.path(shape, fill="#000000", fill_opacity=0.25, transform="translate(0 6)")
        ys = [p[1] for p in shape.poly]
        grad = svg.linear([(0, light(c, 0.3)), (0.5, c), (1, dark(c, 0.15))], 0, min(ys), 0, max(ys))
        svg.path(shape, fill=grad, stroke=dark(c), stroke_width=6.0, stroke_linejoin="round")
        svg.path(ellipse(cx - size * 0.2, cy - size * 0.22, size * 0.12, size * 0.06, -35), fill="#FFFFFF",
                 fill_opacity=0.55)
    return svg.text()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    assets = os.path.join(root, "assets")

    packs = []
    for pack in PACKS:
        tiles = []
        for tile_id in range(6):
            write(os.path.join(assets, "packs", pack, f"tile{tile_id}.svg"), PACK_DRAWERS[pack](tile_id))
            colour = colour_floats(PALETTE[tile_id]) if pack == "Colors" else [1, 1, 1, 1]
            tiles.append({"Id": tile_id, "Icon": f"packs/{pack}/tile{tile_id}.svg", "Color": colour})
        packs.append({"Name": pack, "TilesData": tiles})

    for kind in sorted(set(SUPER_TYPES.values())):
        for tile_id in range(6):
            write(os.path.join(assets, "super", f"{kind}_{tile_id}.svg"), super_icon(kind, tile_id))
    super_icons = [{"Type": t, "Icons": [{"Id": i, "Icon": f"super/{SUPER_ICON_OF_TYPE[t]}_{i}.svg"} for i in range(6)]}
                   for t in sorted(SUPER_ICON_OF_TYPE)]

    for tile_id in range(6):
        write(os.path.join(assets, "effects", f"crush{tile_id}.svg"), crush_particle(tile_id))
    write(os.path.join(assets, "effects", "spark.svg"), spark())
    write(os.path.join(assets, "effects", "streak.svg"), streak())
    write(os.path.join(assets, "effects", "beam.svg"), beam())
    write(os.path.join(assets, "effects", "ring.svg"), ring())

    for name, text in ui_files().items():
        write(os.path.join(assets, "ui", name), text)
    write(os.path.join(assets, "icon", "tumbletap.svg"), app_icon())

    entities = os.path.join(assets, "Resources", "Entities")
    write(os.path.join(entities, "TileDatabase.json"), json_text({"tilePacks": packs}))
    write(os.path.join(entities, "SuperIcons.json"), json_text({"superIcons": super_icons}))


def json_text(value):
    """Indented JSON with the innermost objects and lists kept on one line each."""
    def dump(v, indent):
        pad = "    " * indent
        if isinstance(v, dict) and any(isinstance(x, (dict, list)) and x and isinstance(x, list) and
                                       any(isinstance(y, dict) for y in x) for x in v.values()):
            items = [f'{pad}    {json.dumps(k)}: {dump(x, indent + 1).lstrip()}' for k, x in v.items()]
            return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list) and any(isinstance(x, dict) for x in v):
            return pad + "[\n" + ",\n".join(dump(x, indent + 1) for x in v) + "\n" + pad + "]"
        return pad + json.dumps(v, separators=(", ", ": "))
    return dump(value, 0) + "\n"


if __name__ == "__main__":
    main()
