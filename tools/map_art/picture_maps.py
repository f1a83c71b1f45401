#!/usr/bin/env python3
"""Writes the map sources of the pixel-hidden and bonus lists (content/maps/...).

Each picture is text art, top row first, one character per pixel. On a pixel-hidden map '.'
and 'w' (Near-white) make no cell; on a bonus map every pixel is a cell and 'B' (the
vocabulary's Blue) is a plain cell, every other colour a picture cell.
Run from the repository root: python3 tools/map_art/picture_maps.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "maps")

COLORS = {
    ".": "none", "w": "near-white", "B": "blue", "Y": "yellow",
    "k": "#2b2b2b", "r": "#e23b2e", "d": "#9c1f1a", "o": "#f28c28", "y": "#ffd23c",
    "g": "#3fae49", "G": "#1f6b2c", "n": "#8b5a2b", "N": "#5c3a1a", "p": "#f49ac1",
    "v": "#8e5cc9", "c": "#5bc8f0", "s": "#b8b8b8", "W": "#ffffff", "t": "#f1c27d",
}


def write(folder, name, title, rows, players, enlarge=1):
    if enlarge > 1:
        rows = [r2 for r in rows for r2 in ["".join(ch * enlarge for ch in r)] * enlarge]
    w = len(rows[0])
    assert all(len(r) == w for r in rows), (name, [len(r) for r in rows])
    used = sorted({c for r in rows for c in r})
    for c in used:
        assert c in COLORS, (name, c)
    src = {"nameCountry": title, "players": players, "palette": {c: COLORS[c] for c in used}, "rows": rows}
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    with open(os.path.join(ROOT, folder, name + ".json"), "w") as f:
        f.write(json.dumps(src, indent=1) + "\n")
    print(f"{folder}/{name}: {w} x {len(rows)}")


def write_list(folder, mode, names):
    with open(os.path.join(ROOT, folder, "list.json"), "w") as f:
        json.dump({"mode": mode, "maps": names}, f, indent=1)
        f.write("\n")


# The stem and leaf sit on the top edge rather than standing above it: a stalk reaching toward
# the far cannon led the shots that bounced up it straight onto the cannon.
APPLE = [
    "wwwwrrrNNggrwwww",
    "wwrrrrrNrggrrrww",
    "wrrWWrrrrrrrrrrw",
    "wrrWrrrrrrrrrrrw",
    "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrr",
    "wrrrrrrrrrrrrrdw",
    "wrrrrrrrrrrrrddw",
    "wwrrrrrrrrrrddww",
    "wwwrrrdwwdrrdwww",
    "wwwwddwwwwddwwww",
]

CHERRIES = [
    "wwwwwwwwwwGGGwww",
    "wwwwwwwwwGGgGGww",
    "wwwwwwwwGNgGGwww",
    "wwwwwwwwNNwwwwww",
    "wwwwwwwNwNwwwwww",
    "wwwwwwNwwwNwwwww",
    "wwwwwNwwwwwNwwww",
    "wwwwNwwwwwwwNwww",
    "wwwNwwwwwwwwNwww",
    "wwrrrwwwwwwrrrww",
    "wrrWrrwwwwrrWrrw",
    "rrWrrrrwwrrWrrrr",
    "rrrrrrrwwrrrrrrr",
    "rrrrrrdwwrrrrrrd",
    "wrrrrdwwwwrrrrdw",
    "wwddddwwwwwdddww",
]

# Lying on its side, so the near and far halves are mirror images: standing up, the scoop gave
# the far cannon nearly twice the near one's cells.
ICE_CREAM = [
    "wwwppppwwwwwwwww",
    "wppppWppwwwwwwww",
    "pppWpppptntwwwww",
    "ppppppppttntnwww",
    "ppppppppnttnttww",
    "pppppppptnttntnt",
    "ppppppppttnttntt",
    "ppppppppnttnttww",
    "ppppppppttntnwww",
    "pppppppptntwwwww",
    "wpppppppwwwwwwww",
    "wwwppppwwwwwwwww",
]

# Broad leaves at the foot, so the two cannons below the flower start with about as many cells as
# the two above its head.
FLOWER = [
    "wwwwwwppppwwwwww",
    "wwwwwppppppwwwww",
    "wwppwppppppwppww",
    "wppppppyyppppppw",
    "wppppyyyyyyppppw",
    "wwpppyyoyyypppww",
    "wwppyyyyyyyyppww",
    "wppppyyyyyypppww",
    "wppppppyypppppww",
    "wwppwppppppwppww",
    "wwggwwpgpppwwggw",
    "wggggwwgwwwggggw",
    "wgGgggwgwwgggGgw",
    "wwgGgggggggggGww",
    "wwwggGgggggGgwww",
    "wwwwwwgggggwwwww",
]

TREE = [
    "wwwwwwGGGGwwwwww",
    "wwwwGGgggGGGwwww",
    "wwwGgggggggGGwww",
    "wwGggrgggggggGww",
    "wGgggggggggrgGGw",
    "wGgggggggggggggG",
    "GggrgggggggggggG",
    "GgggggggggrggggG",
    "wGgggggggggggGGw",
    "wwGGggggggggGGww",
    "wwwwGGGnnGGGwwww",
    "wwwwwwwnnwwwwwww",
    "wwwwwwwnnwwwwwww",
    "wwwwwwwnNwwwwwww",
    "wwwwwwnnNnwwwwww",
    "wwggggggggggggww",
]

HOUSE = [
    "wwwwwwwwwwwssww",
    "wwwwwwwdwwwssww",
    "wwwwwwdddwwssww",
    "wwwwwdddddwssww",
    "wwwwdddddddssww",
    "wwwdddddddddsww",
    "wwdddddddddddww",
    "wdddddddddddddw",
    "wwttttttttttttw",
    "wwtccttttttccww",
    "wwtccttnnttccww",
    "wwtttttnnttttww",
    "wwtccttnnttccww",
    "wwtccttnyttccww",
    "wwtttttnnttttww",
    "ggggggggggggggg",
]

BOAT = [
    "wwwwwwwwkwwwwwwww",
    "wwwwwwwwkrwwwwwww",
    "wwwwwwwwkrrwwwwww",
    "wwwwwwwWkrrrwwwww",
    "wwwwwwWWkrrrrwwww",
    "wwwwwWWWkrrrrrwww",
    "wwwwWWWWkrrrrrrww",
    "wwwWWWWWkrrrrrrrw",
    "wwwwwwwwkwwwwwwww",
    "wnnnnnnnnnnnnnnnw",
    "wwnnnnnnnnnnnnnww",
    "wwwNNNNNNNNNNNwww",
    "BBBBBBBBBBBBBBBBB",
    "cBBBcBBBcBBBcBBBc",
    "BBBBBBBBBBBBBBBBB",
]

UMBRELLA = [
    "wwwwwwwkwwwwwwww",
    "wwwwwrryvvwwwwww",
    "wwwrrrryyvvvwwww",
    "wwrrrrryyyvvvvww",
    "wrrrrrryyyvvvvvw",
    "rrrrrrryyyvvvvvv",
    "rwrrwrrywyvwvvwv",
    "wwwwwwwkwwwwwwww",
    "wwwwwwwkwwwwwwww",
    "wwwwwwwkwwwwwwww",
    "wwwwwwwkwwwwwwww",
    "wwwwwwwkwwwwwwww",
    "wwwwkwwkwwwwwwww",
    "wwwwkkkkwwwwwwww",
    "wwwwwwwwwwwwwwww",
    "cccccwwwwwwccccc",
]

SUN = [
    "wwwwwwwoowwwwwww",
    "wwowwwwoowwwwoww",
    "wwwowwwwwwwwowww",
    "wwwwwyyyyyywwwww",
    "wwwwyyyyyyyywwww",
    "wwwyykyyyykyywww",
    "oowyyyyyyyyyywoo",
    "oowyyyyyyyyyywoo",
    "wwwyykyyyykyywww",
    "wwwyyykkkkyyywww",
    "wwwwyyyyyyyywwww",
    "wwwwwyyyyyywwwww",
    "wwwowwwwwwwwowww",
    "wwowwwwoowwwwoww",
    "wwwwwwwoowwwwwww",
    "wwwwwwwoowwwwwww",
]

OWL = [
    "wnnwwwwwwwwwwnnw",
    "wnnnnnnnnnnnnnnw",
    "nnWWWnnnnnnWWWnn",
    "nWWkkWnnnnWkkWWn",
    "nWWkkWnoonWkkWWn",
    "nnWWWnnoonnWWWnn",
    "nnnnnnnoonnnnnnn",
    "nnnttttttttttnnn",
    "nnttnttnttnttnnn",
    "nntttttttttttnnn",
    "nnttnttnttnttnnn",
    "wnntttttttttnnnw",
    "wwnnttnttnttnnww",
    "wwwnnnnnnnnnnwww",
    "wwwwowowwowowwww",
    "NNNNNNNNNNNNNNNN",
]

CAR = [
    "wwwwwwwwwwwwwwwwwwww",
    "wwwwwwrrrrrrrwwwwwww",
    "wwwwwrrccrrccrwwwwww",
    "wwwwrrcccrrcccrwwwww",
    "wwwrrrcccrrcccrrwwww",
    "wrrrrrrrrrrrrrrrrrrw",
    "rrrrrrrrrrrrrrrrrryr",
    "rrrrrrrrrrrrrrrrrrrr",
    "ydrrrrrrrrrrrrrrrrdd",
    "wddkkkddddddddkkkddw",
    "wwkkskkwwwwwwkkskkww",
    "wwkssskwwwwwwksssskw",
    "wwwkkkwwwwwwwwkkkwww",
    "ssssssssssssssssssss",
]

# Bonus pictures: every pixel is a cell; Blue ('B') pixels are plain cells around the picture.
SMILEY = [
    "BBBBBBBBBBBBBBBB",
    "BBBBByyyyyyBBBBB",
    "BBByyyyyyyyyyBBB",
    "BByyyyyyyyyyyyBB",
    "BByyykkyykkyyyBB",
    "ByyyykkyykkyyyyB",
    "ByyyyyyyyyyyyyyB",
    "ByyyyyyyyyyyyyyB",
    "ByykyyyyyyyykyyB",
    "ByyykyyyyyykyyyB",
    "BByyykkkkkkyyyBB",
    "BByyyyyyyyyyyyBB",
    "BBByyyyyyyyyyBBB",
    "BBBBByyyyyyBBBBB",
    "BBBBBBBBBBBBBBBB",
]

STRAWBERRY = [
    "BBBBBBBgBBBBBBBB",
    "BBBBBGgggGBBBBBB",
    "BBBBGgGgGgGBBBBB",
    "BBBrrrGGGrrrBBBB",
    "BBrrrrrrrrrrrBBB",
    "BrryrrrryrrrrrBB",
    "BrrrrryrrrryrrBB",
    "BrryrrrrrrrrrrBB",
    "BBrrrrryrrryrBBB",
    "BBrryrrrrrrrrBBB",
    "BBBrrrrryrrrBBBB",
    "BBBBrryrrrrBBBBB",
    "BBBBBrrrrrBBBBBB",
    "BBBBBBrrrBBBBBBB",
    "BBBBBBBBBBBBBBBB",
]

BALLOON = [
    "BBBBBBBBBBBBBB",
    "BBBBBppppBBBBB",
    "BBBBppppppBBBB",
    "BBBppWWppppBBB",
    "BBBpWppppppBBB",
    "BBBppppppppBBB",
    "BBBppppppppBBB",
    "BBBBppppppBBBB",
    "BBBBBppppBBBBB",
    "BBBBBBppBBBBBB",
    "BBBBBBkBBBBBBB",
    "BBBBBBBkBBBBBB",
    "BBBBBBkBBBBBBB",
    "BBBBBBBkBBBBBB",
    "BBBBBBkBBBBBBB",
    "BBBBBBBBBBBBBB",
]

STAR = [
    "BBBBBBBBBBBBBBBBB",
    "BBBBBBBBoBBBBBBBB",
    "BBBBBBBoyoBBBBBBB",
    "BBBBBBBoyoBBBBBBB",
    "BBBBBBoyyyoBBBBBB",
    "BoooooyyyyyoooooB",
    "BBoyyyyyyyyyyyoBB",
    "BBBoyyyyyyyyyoBBB",
    "BBBBoyyyyyyyoBBBB",
    "BBBBoyyyyyyyoBBBB",
    "BBBoyyyyoyyyyoBBB",
    "BBBoyyyoBoyyyoBBB",
    "BBoyyooBBBooyyoBB",
    "BBooBBBBBBBBBooBB",
    "BBBBBBBBBBBBBBBBB",
]

WATERMELON = [
    "BBBBBBBBBBBBBBBBBB",
    "BrrrrrrrrrrrrrrrrB",
    "BrrrkrrrrrrrkrrrrB",
    "BBrrrrrrkrrrrrrrBB",
    "BBrrkrrrrrrkrrrrBB",
    "BBBrrrrrrrrrrrrBBB",
    "BBBWrrrkrrrrrrWBBB",
    "BBBBWWrrrrrrWWBBBB",
    "BBBBBgWWWWWWgBBBBB",
    "BBBBBBGgggggGBBBBB",
    "BBBBBBBGGGGGBBBBBB",
    "BBBBBBBBBBBBBBBBBB",
]


def main():
    h = "pixel_hidden"
    write(h, "apple", "Apple", APPLE, 2)
    write(h, "cherries", "Cherries", CHERRIES, 2)
    write(h, "ice_cream", "Ice Cream", ICE_CREAM, 2)
    write(h, "flower", "Flower", FLOWER, 4)
    write(h, "tree", "Tree", TREE, 2)
    write(h, "house", "House", HOUSE, 4)
    write(h, "boat", "Boat", BOAT, 2)
    write(h, "umbrella", "Umbrella", UMBRELLA, 2)
    write(h, "sun", "Sun", SUN, 4, enlarge=2)
    write(h, "owl", "Owl", OWL, 2, enlarge=2)
    write(h, "car", "Car", CAR, 4)
    write_list(h, "pixel-hidden", ["apple", "cherries", "ice_cream", "flower", "tree", "house", "boat", "umbrella",
                                   "sun", "owl", "car"])

    b = "bonus"
    write(b, "smiley", "Smiley", SMILEY, 2)
    write(b, "strawberry", "Strawberry", STRAWBERRY, 2)
    write(b, "balloon", "Balloon", BALLOON, 2)
    write(b, "star", "Star", STAR, 2)
    write(b, "watermelon", "Watermelon", WATERMELON, 2)
    write_list(b, "bonus", ["smiley", "strawberry", "balloon", "star", "watermelon"])


if __name__ == "__main__":
    main()
