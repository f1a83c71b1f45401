#!/usr/bin/env python3
"""Writes the map sources of the basic and rectangle lists (content/maps/...).

Shapes are drawn here either from a formula or as small text art enlarged by a whole factor,
so a reviewer reads the picture in the source and the board keeps one cell per pixel.
Run from the repository root: python3 tools/map_art/basic_shapes.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "maps")

PALETTE = {".": "none", "g": "green", "Y": "yellow", "B": "blue", "R": "red", "L": "#808080"}


def grid(w, h, inside):
    rows = []
    for r in range(h):
        y = h - 1 - r  # rows are written top first; y grows upward
        rows.append("".join("g" if inside(x, y) else "." for x in range(w)))
    return rows


def enlarge(art, k):
    out = []
    for line in art:
        wide = "".join(ch * k for ch in line)
        out.extend([wide] * k)
    return out


def paint(rows, where, ch):
    """Replaces cells (x, y from the bottom-left) for which where(x, y) holds with ch."""
    h = len(rows)
    out = []
    for r, line in enumerate(rows):
        y = h - 1 - r
        out.append("".join(ch if c != "." and where(x, y) else c for x, c in enumerate(line)))
    return out


def write(folder, name, title, rows, players, turned=False, board_line=False):
    w = len(rows[0])
    assert all(len(r) == w for r in rows), name
    # The board builder measures the cell spacing from the first cell (bottom row, leftmost)
    # to its nearest neighbour, so that cell must have a neighbour one step away.
    used = {c for r in rows for c in r if c != "."}
    palette = {k: v for k, v in PALETTE.items() if k in used or k == "."}
    src = {"nameCountry": title, "players": players}
    if turned:
        src["turned"] = True
    if board_line:
        src["boardLine"] = PALETTE["L"]
    src["palette"] = palette
    src["rows"] = rows
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    with open(os.path.join(ROOT, folder, name + ".json"), "w") as f:
        text = json.dumps(src, indent=1)
        f.write(text + "\n")
    cells = sum(1 for r in rows for c in r if c != ".")
    print(f"{folder}/{name}: {w} x {len(rows)}, {cells} cells, {players} players")


def star(x, y, cx, cy, r_out, r_in, points=5):
    a = math.atan2(x - cx, y - cy)
    d = math.hypot(x - cx, y - cy)
    seg = 2 * math.pi / points
    t = (a % seg) / seg
    t = abs(t - 0.5) * 2  # 1 at a tip, 0 between tips
    return d <= r_in + (r_out - r_in) * t ** 1.6


HEART = [
    "...gggg...gggg...",
    "..gggggg.gggggg..",
    ".ggggggggggggggg.",
    "ggggggggggggggggg",
    "ggggggggggggggggg",
    "ggggggggggggggggg",
    ".ggggggggggggggg.",
    "..ggggggggggggg..",
    "...ggggggggggg...",
    "....ggggggggg....",
    ".....ggggggg.....",
    "......ggggg......",
    ".......ggg.......",
    "........g........",
]

CAT = [
    "g.......g",
    "gg.....gg",
    "ggggggggg",
    "gg.ggg.gg",
    "ggggggggg",
    "gggg.gggg",
    ".ggggggg.",
    "..ggggg..",
    ".ggggggg.",
    "ggggggggg",
    "ggggggggg",
    "ggggggggg",
    "ggggggggg",
    ".gg...gg.",
]

FISH = [
    "......gggg.......",
    "....gggggggg...gg",
    "..gggggggggggggg.",
    ".gg.ggggggggggg..",
    "ggggggggggggggg..",
    ".ggggggggggggggg.",
    "..gggggggggggg.gg",
    "....gggggggg.....",
    "......gggg.......",
]

DUCK = [
    ".....gggg.........",
    "....gggggg........",
    "...ggg.gggg.......",
    "gggggggggg........",
    "...gggggggg.......",
    ".....gggggg.......",
    ".....gggggggggggg.",
    "...ggggggggggggggg",
    "..gggggggggggggggg",
    "..gggggggggggggggg",
    "...gggggggggggggg.",
    "....gggggggggggg..",
]

TURTLE = [
    "........gggg........",
    ".......gggggg.......",
    "..gg..gggggggg..gg..",
    "..ggggggggggggggggg.",
    "....gggggggggggg....",
    "...gggggggggggggg...",
    "...gggggggggggggg...",
    "...gggggggggggggg...",
    "...gggggggggggggg...",
    "....gggggggggggg....",
    "..ggggggggggggggggg.",
    "..gg..gggggggg..gg..",
    ".........gg.........",
    ".........gg.........",
]

ROCKET = [
    ".....gg.....",
    "....gggg....",
    "...gggggg...",
    "...gggggg...",
    "...gg..gg...",
    "...gg..gg...",
    "...gggggg...",
    "...gggggg...",
    "...gggggg...",
    "..gggggggg..",
    ".gggggggggg.",
    "gggg.gg.gggg",
    "ggg..gg..ggg",
    "gg........gg",
]

MUSHROOM = [
    "....gggggggg....",
    "..gggggggggggg..",
    ".gggggggggggggg.",
    "gggggggggggggggg",
    "gggggggggggggggg",
    "gggggggggggggggg",
    ".gggggggggggggg.",
    ".....gggggg.....",
    ".....gggggg.....",
    ".....gggggg.....",
    "....gggggggg....",
]

ANCHOR = [
    "......ggg......",
    ".....gg.gg.....",
    "......ggg......",
    "...ggggggggg...",
    ".......g.......",
    ".......g.......",
    ".......g.......",
    ".......g.......",
    "gg.....g.....gg",
    "ggg....g....ggg",
    ".ggg...g...ggg.",
    "..ggggggggggg..",
    "....ggggggg....",
]

CROWN = [
    "g.....g.....g",
    "gg...ggg...gg",
    "ggg.ggggg.ggg",
    "ggggggggggggg",
    "ggggggggggggg",
    "ggggggggggggg",
    "ggggggggggggg",
]

CASTLE = [
    "gg.gg.gg.......gg.gg.gg",
    "ggggggggg.....ggggggggg",
    "ggggggggg.....ggggggggg",
    ".ggggggg.......ggggggg.",
    ".ggggggggggggggggggggg.",
    ".ggggggggggggggggggggg.",
    ".ggggggggggggggggggggg.",
    ".gggggggg.....gggggggg.",
    ".gggggggg.....gggggggg.",
    ".gggggggg.....gggggggg.",
    ".ggggggggggggggggggggg.",
]


def write_list(folder, mode, names):
    with open(os.path.join(ROOT, folder, "list.json"), "w") as f:
        json.dump({"mode": mode, "maps": names}, f, indent=1)
        f.write("\n")


def main():
    b = "basic"
    # The first map a new player sees: the heart's wide top would give the bot two cells for
    # every one of the user's, so the band above the middle starts as the user's: 75 and 75.
    write(b, "heart", "Heart", paint(HEART, lambda x, y: y == 7 or (y == 8 and 3 <= x <= 13), "Y"), 2)
    # A cut gem: the flat table faces the bot, the point the user. A point on the bot's side
    # gathered the homing shots right in front of its cannon, and the first volley won. The split
    # through the stands' middle would give the bot the wide crown; the rows up to the girdle
    # start as the user's: 64 to 65.
    write(b, "diamond", "Diamond",
          paint(grid(17, 14, lambda x, y: abs(x - 8) <= min(y, 16 - y)), lambda x, y: y <= 7 or (y == 8 and x <= 3), "Y"),
          2)
    anchor = enlarge(ANCHOR, 2)
    # The near right quarter of a three-player board has no player; part of it goes to the user.
    anchor = paint(anchor, lambda x, y: x >= 15 and y <= 11, "Y")
    write(b, "anchor", "Anchor", anchor, 3)
    write(b, "square", "Square", grid(16, 16, lambda x, y: True), 2)
    write(b, "fish", "Fish", enlarge(FISH, 2), 2, turned=True)
    cat = enlarge(CAT, 2)
    cat = paint(cat, lambda x, y: x >= 9 and y <= 6, "Y")
    write(b, "cat", "Cat", cat, 3)
    write(b, "star", "Star", grid(23, 23, lambda x, y: star(x, y, 11, 10.6, 11.6, 5.2)), 4)
    write(b, "ring", "Ring", grid(27, 27, lambda x, y: 6.5 <= math.hypot(x - 13, y - 13) <= 13.4), 4)
    duck = enlarge(DUCK, 2)
    duck = paint(duck, lambda x, y: y == 11, "L")
    write(b, "duck", "Duck", duck, 2, board_line=True)
    turtle = enlarge(TURTLE, 2)
    turtle = paint(turtle, lambda x, y: 16 <= x <= 23 and y <= 3, "R")
    turtle = paint(turtle, lambda x, y: x >= 28 and y >= 15, "Y")
    write(b, "turtle", "Turtle", turtle, 3, turned=True)
    crown = enlarge(CROWN, 3)
    crown = paint(crown, lambda x, y: y == 10, "L")
    write(b, "crown", "Crown", crown, 4, board_line=True)
    write(b, "rocket", "Rocket", enlarge(ROCKET, 3), 2)
    castle = enlarge(CASTLE, 2)
    castle = paint(castle, lambda x, y: y == 10, "L")
    castle = paint(castle, lambda x, y: y <= 1 and (x <= 5 or x >= 40), "Y")
    write(b, "castle", "Castle", castle, 4, board_line=True)
    mush = enlarge(MUSHROOM, 3)
    mush = paint(mush, lambda x, y: y >= 30 and 20 <= x <= 27, "B")
    write(b, "mushroom", "Mushroom", mush, 2)
    leaves = ((26, 12.5), (26, 39.5), (12.5, 26), (39.5, 26))
    clover = grid(53, 53, lambda x, y: any(math.hypot(x - cx, y - cy) <= 10.4 for cx, cy in leaves)
                  or math.hypot(x - 26, y - 26) <= 7.5)
    clover = paint(clover, lambda x, y: x == 26, "L")
    write(b, "clover", "Clover", clover, 4, board_line=True)
    basic = ["heart", "diamond", "anchor", "square", "fish", "cat", "star", "ring", "duck", "turtle", "crown",
             "rocket", "castle", "mushroom", "clover"]
    write_list(b, "basic", basic)
    # The shorter list keeps the square at index 3: it is the map played once all is cleared.
    write_list("basic_reduced", "basic",
               ["basic/" + n for n in ["heart", "diamond", "cat", "square", "star", "ring", "duck", "crown",
                                       "rocket", "clover"]])

    r = "rectangle"
    write(r, "tall", "Rectangle", grid(18, 24, lambda x, y: True), 4)
    write(r, "narrow", "Long Rectangle", grid(12, 22, lambda x, y: True), 2)
    write_list(r, "basic", ["tall", "narrow"])


if __name__ == "__main__":
    main()
