#!/usr/bin/env python3
"""Writes the sources of the country map and the world maps (content/worlds/...).

The country map is one land, Valdoria, drawn as text art in which every letter is a country;
a letter that appears in more than one patch gets islands. The world maps are island groups:
each country bitmap is a small blob drawn from a few overlapping ellipses, with its place on
the world's overview picture.
Run from the repository root: python3 tools/map_art/world_maps.py
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "worlds")

# Country seeds of Valdoria: letter, display name, cannons, seed point (column, row from the top).
COUNTRIES = [
    ("a", "Northmarch", 2, (7, 4)),
    ("b", "Frostvale", 3, (19, 5)),
    ("c", "Ambergate", 2, (4, 12)),
    ("d", "Hollowmere", 4, (13, 12)),
    ("e", "Sunreach", 2, (22, 13)),
    ("f", "Briarfell", 3, (6, 20)),
    ("g", "Copperhill", 2, (15, 20)),
    ("h", "Saltmoor", 4, (23, 22)),
    ("i", "Duskwater", 2, (8, 28)),
    ("j", "Lanternfield", 3, (18, 29)),
]
W, H = 28, 36


def inside_land(c, r):
    # The mainland: a rounded body with a bay on the east coast and a cape in the south-west.
    x, y = (c + 0.5) / W, (r + 0.5) / H
    body = ((x - 0.5) / 0.46) ** 2 + ((y - 0.5) / 0.47) ** 2 <= 1.0
    bay = ((x - 0.98) / 0.16) ** 2 + ((y - 0.45) / 0.09) ** 2 <= 1.0
    cape = ((x - 0.22) / 0.12) ** 2 + ((y - 0.93) / 0.07) ** 2 <= 1.0
    return (body and not bay) or cape


# Islands offshore, each given to a country: (letter, centre column, centre row, radius).
ISLANDS = [("a", 1.5, 1.5, 1.3), ("e", 26.2, 10.0, 1.2), ("h", 26.0, 31.0, 1.6), ("i", 1.0, 33.5, 1.1),
           ("h", 23.0, 34.5, 1.0)]


def country_map():
    rows = []
    for r in range(H):
        line = []
        for c in range(W):
            ch = "."
            if inside_land(c, r):
                best = min(COUNTRIES, key=lambda k: (c - k[3][0]) ** 2 + ((r - k[3][1]) * 0.9) ** 2)
                ch = best[0]
            for letter, ic, ir, rad in ISLANDS:
                if (c + 0.5 - ic) ** 2 + (r + 0.5 - ir) ** 2 <= rad * rad:
                    ch = letter
            line.append(ch)
        rows.append("".join(line))
    # Islands must not touch the mainland, or they would be part of the main piece.
    return rows


def blob(rng, w, h):
    ellipses = [(w / 2, h / 2, w * 0.36, h * 0.36)]
    for _ in range(rng.randint(2, 4)):
        ellipses.append((rng.uniform(w * 0.3, w * 0.7), rng.uniform(h * 0.3, h * 0.7),
                         rng.uniform(w * 0.15, w * 0.3), rng.uniform(h * 0.15, h * 0.3)))
    rows = []
    for r in range(h):
        rows.append("".join(
            "g" if any(((c + 0.5 - ex) / rx) ** 2 + ((r + 0.5 - ey) / ry) ** 2 <= 1.0 for ex, ey, rx, ry in ellipses)
            else "." for c in range(w)))
    return rows


# World maps: folder, display name, then per country bitmap: source name, display name, cannons,
# size, and its place on the overview (x, y in overview units, y up).
WORLDS = [
    ("emberreach", "Emberreach Isles", [
        ("cinder", "Cinder Key", 2, (16, 14), (-7.0, 5.0)),
        ("ashport", "Ashport", 3, (18, 16), (6.0, 6.0)),
        ("glowmarsh", "Glowmarsh", 2, (16, 16), (-5.0, -6.0)),
        ("kilnrock", "Kilnrock", 4, (18, 18), (7.0, -5.0)),
    ]),
    ("tidewind", "Tidewind Reach", [
        ("gullhaven", "Gullhaven", 2, (16, 16), (-8.0, 7.0)),
        ("brinewood", "Brinewood", 3, (18, 16), (0.0, 9.0)),
        ("coralmoot", "Coralmoot", 2, (16, 14), (8.0, 6.0)),
        ("driftholm", "Driftholm", 4, (18, 18), (-6.0, -5.0)),
        ("saltspire", "Saltspire", 3, (18, 16), (6.0, -6.0)),
    ]),
    ("frostcrown", "Frostcrown Wilds", [
        ("rimeford", "Rimeford", 2, (16, 16), (-7.0, 4.0)),
        ("snowtusk", "Snowtusk", 3, (18, 16), (6.0, 5.0)),
        ("glacierdeep", "Glacierdeep", 4, (20, 18), (-1.0, -6.0)),
    ]),
]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    rows = country_map()
    write(os.path.join(ROOT, "country", "valdoria.json"), {
        "name": "Valdoria",
        "cellsPerPixel": 2,
        "rows": rows,
        "countries": [{"key": k, "name": n, "players": p} for k, n, p, _ in COUNTRIES],
    })
    rng = random.Random(19)
    names = []
    for folder, title, countries in WORLDS:
        names.append(folder)
        entries = []
        for source, display, players, (w, h), at in countries:
            write(os.path.join(ROOT, folder, source + ".json"), {
                "nameCountry": display,
                "players": players,
                "palette": {".": "none", "g": "green"},
                "rows": blob(rng, w, h),
            })
            entries.append({"map": source, "at": list(at)})
        write(os.path.join(ROOT, folder, "world.json"), {"name": title, "countries": entries})
    write(os.path.join(ROOT, "list.json"), {"countryMap": "valdoria", "worlds": names})


if __name__ == "__main__":
    main()
