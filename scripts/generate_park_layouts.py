#!/usr/bin/env python3
"""Generates the park locations' layouts: data/park/Layout<N>.json.

A layout holds what a location's scene is made of: the walkable floor, the
buildings visitors walk around, the visitors' spawn point and the lobby
entrance where the line starts, the lobby, the pool, the castle, the exit,
three slide packs of three slides each (entrance, slide and swim paths), the
ornament pieces in the order they appear, and the camera that frames it all.

Axes are the game's: +x right, +y up, +z forward (left-handed). The line runs
from the lobby entrance four units back (-z) and then sideways (-x), one unit
per visitor, so each floor has a long promenade on the left for long lines.

Run: python3 scripts/generate_park_layouts.py
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "park")
WATER = 0.34  # pool surface height; riders land and splash there


def r(v):
    return [round(x, 3) for x in v]


def bezier(p0, p1, p2, p3, n):
    pts = []
    for i in range(n):
        t = i / (n - 1)
        u = 1 - t
        pts.append([u**3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t**3 * d for a, b, c, d in zip(p0, p1, p2, p3)])
    return pts


def spiral(centre, radius, start_deg, turn_deg, top, bottom, n):
    pts = []
    for i in range(n):
        t = i / (n - 1)
        a = math.radians(start_deg + turn_deg * t)
        pts.append([centre[0] + radius * math.cos(a), top + (bottom - top) * t, centre[1] + radius * math.sin(a)])
    return pts


def slide(tower, top, path, land_x, colour, pool):
    """One slide: up the tower, down the path into the pool, swim to the near edge, walk out."""
    near = pool["center"][2] - pool["size"][2] / 2
    landing = path[-1]
    swim = [[landing[0], WATER, landing[2] - 0.6], [land_x, WATER, near + 0.8], [land_x, 0.0, near - 0.6]]
    return {
        "color": colour,
        "entrance": [r([tower[0], 0.0, tower[2] - 1.8]), r([tower[0], top, tower[2]])],
        "slide": [r(p) for p in path],
        "swim": [r(p) for p in swim],
        "exit": r([-9.0, 0.0, near - 2.0]),
    }


def packs(tower, pool, colours):
    tx, tz = tower[0], tower[2]
    px, pz = pool["center"][0], pool["center"][2]
    result = []
    for level in range(3):
        top = 5.0 + 2.0 * level
        slides = []
        # Slide 0: a wide sweep to the right.
        slides.append(slide(tower, top, bezier([tx + 0.8, top, tz + 0.6], [tx + 6.0, top - 1.0, tz + 3.0],
                                                [px + 8.0 - level, 2.0, pz - 6.0], [px + 5.0, WATER + 0.3, pz + 1.0], 14 + 2 * level),
                            px + 5.0, colours[0], pool))
        # Slide 1: across to the left.
        slides.append(slide(tower, top - 1.2, bezier([tx - 0.8, top - 1.2, tz + 0.6], [tx - 5.0, top - 2.0, tz + 1.0],
                                                     [px - 9.0, 2.5, pz - 7.0 + level], [px - 5.0, WATER + 0.3, pz + 1.5], 14 + 2 * level),
                            px - 5.0, colours[1], pool))
        # Slide 2: a spiral round the tower, then straight into the pool.
        coil = spiral([tx, tz + 0.2], 1.9, -90, 270 + 90 * level, top - 2.4, top - 4.5 - level * 1.0, 10 + 3 * level)
        last = coil[-1]
        run = bezier(last, [last[0], last[1] - 0.3, last[2] + 2.0], [px, 1.5, pz - 4.0], [px, WATER + 0.3, pz], 8)
        slides.append(slide(tower, top - 2.4, coil + run[1:], px, colours[2], pool))
        result.append({"towerHeight": top + 0.4, "slides": slides})
    return result


def ornament_pieces(kind, points, yaw=0.0):
    return [{"kind": kind, "position": r(p), "yaw": yaw} for p in points]


def layout(number, theme):
    pool = {"center": [0.0, 0.0, 19.0], "size": [22.0, 0.7, 11.0]}
    tower = [6.5, 0.0, 7.0]
    entrance = [6.5, 0.0, -4.0]
    near = pool["center"][2] - pool["size"][2] / 2
    data = {
        "name": theme["name"],
        "groundColor": theme["ground"],
        "pathColor": theme["path"],
        "floor": [[-13.0, -15.0, 13.0, 26.0], [-60.0, -11.0, -13.0, -5.0]],
        "spawnPoint": [-11.0, 0.0, -13.5],
        "lobbyEntrance": entrance,
        "lobby": {"center": [6.5, 1.6, 0.5], "size": [5.0, 3.2, 5.0], "color": theme["lobby"]},
        "billboards": {"queue": [2.5, 2.6, -7.0], "lobby": [6.5, 4.2, -2.2]},
        "tower": {"center": tower, "size": [2.6, 1.0, 2.6], "color": theme["tower"]},
        "pool": pool,
        "castle": {"center": [-7.0, 0.0, 5.0], "size": [6.0, 5.0, 5.0], "color": theme["castle"]},
        "buildings": [
            {"kind": "gate", "center": [-11.0, 1.5, -15.5], "size": [4.0, 3.0, 1.0], "color": theme["castle"]},
            {"kind": "kiosk", "center": [10.5, 1.0, -12.0], "size": [3.0, 2.0, 2.5], "color": theme["lobby"]},
        ],
        "slidePacks": packs(tower, pool, theme["slides"]),
        "camera": {"position": [2.0, 50.0, -28.0], "lookAt": [2.0, 0.0, 1.0], "fieldOfView": 56.0},
        "ornaments": {
            "IceCream": ornament_pieces("iceCream", [[10.5, 0, -7], [-3, 0, -13], [10.5, 0, 3], [-11.5, 0, -2], [2, 0, 11], [11.5, 0, 11]]),
            "Palm": ornament_pieces("palm", [[-12, 0, 12], [12, 0, 12], [-12, 0, 25], [12, 0, 25], [-3.5, 0, 8.5], [12, 0, -2], [-12, 0, -7], [3, 0, -14]]),
            "Bar": ornament_pieces("bar", [[10.5, 0, 16], [10.5, 0, 19], [10.5, 0, 22], [-10.5, 0, 16], [-10.5, 0, 19], [-10.5, 0, 22]]),
            "Buoys": ornament_pieces("buoy", [[-7, WATER, 22], [-3, WATER, 23], [3, WATER, 23], [7, WATER, 22], [-8, WATER, 17], [8, WATER, 17]]),
            "Chairs": ornament_pieces("chair", [[-9, 0, 12], [-6.5, 0, 12], [6.5, 0, 12.2], [9, 0, 12.2], [-2, 0, 25], [2, 0, 25]], 90.0),
            "Stones": ornament_pieces("stone", [[-12, 0, 0], [12, 0, 6], [-4, 0, -10], [0.5, 0, -2], [-12, 0, 18], [12, 0, 21]]),
            "Lighthouse": ornament_pieces("lighthouse", [[-10, 0, 23.5], [-10, 1.6, 23.5], [-10, 3.2, 23.5], [-10, 4.8, 23.5], [-10, 6.4, 23.5], [-10, 8.0, 23.5]]),
            "Aquaguns": ornament_pieces("aquagun", [[-11.5, 0, near + 1], [11.5, 0, near + 1], [-11.5, 0, near + 5], [11.5, 0, near + 5], [-5, 0, 25], [5, 0, 25]]),
            "Lifeguards": ornament_pieces("lifeguard", [[-11.6, 0, 20], [11.6, 0, 15], [0, 0, 25.3], [-4, 0, 12], [4, 0, 12.3], [11.6, 0, 23]]),
        },
    }
    data["locationNumber"] = number
    return data


THEMES = [
    {"name": "Sunny Bay", "ground": [0.93, 0.85, 0.62], "path": [0.85, 0.8, 0.74], "lobby": [0.98, 0.55, 0.35],
     "tower": [0.95, 0.95, 0.92], "castle": [0.98, 0.8, 0.45],
     "slides": [[1.0, 0.35, 0.35], [1.0, 0.8, 0.2], [0.3, 0.75, 0.35]]},
    {"name": "Coral Lagoon", "ground": [0.98, 0.8, 0.72], "path": [0.9, 0.86, 0.8], "lobby": [0.2, 0.7, 0.7],
     "tower": [0.95, 0.92, 0.88], "castle": [1.0, 0.55, 0.5],
     "slides": [[1.0, 0.45, 0.4], [0.2, 0.6, 0.95], [0.95, 0.75, 0.2]]},
    {"name": "Volcano Springs", "ground": [0.55, 0.5, 0.48], "path": [0.75, 0.68, 0.6], "lobby": [0.8, 0.35, 0.2],
     "tower": [0.35, 0.32, 0.32], "castle": [0.45, 0.4, 0.4],
     "slides": [[1.0, 0.4, 0.1], [1.0, 0.75, 0.15], [0.9, 0.2, 0.25]]},
]


def main():
    for number, theme in enumerate(THEMES):
        path = os.path.join(ROOT, "Layout%d.json" % number)
        with open(path, "w") as f:
            json.dump(layout(number, theme), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
