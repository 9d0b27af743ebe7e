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


def slide(tower, top, path, land_x, colour, pool, exit_point):
    """One slide: up the tower, down the path into the pool, swim to the near edge, walk out."""
    near = pool["center"][2] - pool["size"][2] / 2
    landing = path[-1]
    swim = [[landing[0], WATER, landing[2] - 0.6], [land_x, WATER, near + 0.8], [land_x, 0.0, near - 0.6]]
    return {
        "color": colour,
        "entrance": [r([tower[0], 0.0, tower[2] - 1.8]), r([tower[0], top, tower[2]])],
        "slide": [r(p) for p in path],
        "swim": [r(p) for p in swim],
        "exit": r(exit_point),
    }


def packs(plan, colours):
    """Three packs of three slides from the tower into the pool; each pack's tower is taller."""
    tower, pool = plan["tower"], plan["pool"]
    tx, tz = tower[0], tower[2]
    px, pz = pool["center"][0], pool["center"][2]
    side = plan["slideSide"]  # +1: the tower stands at the pool's right, the wide sweep goes right
    result = []
    for level in range(3):
        top = 5.0 + 1.6 * level
        slides = []
        # Slide 0: a wide sweep out to the tower's side and into the pool.
        sweep = plan["sweep"]
        slides.append(slide(tower, top, bezier([tx + 0.8 * side, top, tz + 0.6], [tx + sweep * side, top - 1.0, tz + 2.5],
                                                [tx + (sweep - 1.0 - 0.5 * level) * side, 2.0, pz + 1.0],
                                                [px + plan["landings"][0], WATER + 0.3, pz + 1.5], 14 + 2 * level),
                            px + plan["landings"][0], colours[0], pool, plan["exit"]))
        # Slide 1: across the pool to the other side.
        slides.append(slide(tower, top - 1.2, bezier([tx - 0.8 * side, top - 1.2, tz + 0.6], [tx - 4.0 * side, top - 2.0, tz + 1.0],
                                                     [px + plan["landings"][1] + 2.0 * side, 2.5, pz - 2.0 + level * 0.5],
                                                     [px + plan["landings"][1], WATER + 0.3, pz + 0.5], 14 + 2 * level),
                            px + plan["landings"][1], colours[1], pool, plan["exit"]))
        # Slide 2: a spiral round the tower, then straight into the pool.
        coil = spiral([tx, tz + 0.2], 1.9, -90, 270 + 90 * level, top - 2.4, top - 4.5 - level * 1.0, 10 + 3 * level)
        last = coil[-1]
        land = [px + plan["landings"][2], WATER + 0.3, pz - 0.5]
        run = bezier(last, [last[0], last[1] - 0.3, last[2] + 1.5], [land[0], 1.5, land[2] - 2.5], land, 8)
        slides.append(slide(tower, top - 2.4, coil + run[1:], land[0], colours[2], pool, plan["exit"]))
        result.append({"towerHeight": top + 0.4, "slides": slides})
    return result


def ornament_pieces(kind, points, yaw=0.0):
    return [{"kind": kind, "position": r(p), "yaw": yaw} for p in points]


def layout(number, theme, plan):
    pool = plan["pool"]
    data = {
        "name": theme["name"],
        "groundColor": theme["ground"],
        "pathColor": theme["path"],
        "seaColor": theme["sea"],
        "skyColor": theme["sky"],
        "waterColor": theme["water"],
        "floor": plan["floor"],
        "spawnPoint": plan["spawn"],
        "lobbyEntrance": plan["entrance"],
        "lobby": {"center": plan["lobby"], "size": [5.0, 3.2, 5.0], "color": theme["lobby"]},
        "billboards": plan["billboards"],
        "tower": {"center": plan["tower"], "size": [2.6, 1.0, 2.6], "color": theme["tower"]},
        "pool": pool,
        "castle": {"center": plan["castle"], "size": [6.0, 5.0, 5.0], "color": theme["castle"], "roof": theme["roof"]},
        "buildings": [
            {"kind": "gate", "center": plan["gate"], "size": [5.0, 4.2, 1.0], "color": theme["castle"]},
            {"kind": "kiosk", "center": plan["kiosk"], "size": [3.0, 2.0, 2.5], "color": theme["lobby"]},
        ] + plan.get("landmarks", []),
        "slidePacks": packs(plan, theme["slides"]),
        "bus": plan["bus"],
        "camera": {
            "portrait": {"pitch": 42.0, "yaw": 0.0, "fieldOfView": 40.0},
            "landscape": {"pitch": 30.0, "yaw": 0.0, "fieldOfView": 40.0},
            "framedLine": 16,
        },
        "ornaments": {
            key: ornament_pieces(kind, points, plan["yaw"].get(key, 0.0))
            for key, (kind, points) in plan["ornaments"].items()
        },
    }
    data["locationNumber"] = number
    return data


def sunny_bay():
    """The first park: the line along the front, the lobby and the tower on the right, the pool behind."""
    w = WATER
    return {
        "floor": [[-10.0, -14.5, 10.5, 18.5], [-25.0, -9.0, -10.0, -4.0]],
        "spawn": [-4.5, 0.0, -12.0],
        "gate": [-4.5, 2.1, -13.3],
        "entrance": [7.0, 0.0, -2.0],
        "lobby": [7.0, 1.6, 1.5],
        "billboards": {"queue": [0.5, 2.8, -7.6], "lobby": [7.0, 4.3, -0.6]},
        "tower": [6.5, 0.0, 7.0],
        "pool": {"center": [-1.0, 0.0, 13.0], "size": [16.0, 0.7, 8.0]},
        "castle": [-5.5, 0.0, 1.5],
        "kiosk": [0.5, 1.0, 2.5],
        "exit": [-9.0, 0.0, 7.0],
        "bus": {"route": [[30.0, 0.0, -13.2], [2.5, 0.0, -13.2], [0.3, 0.0, -13.2], [0.0, 0.0, -16.0], [0.0, 0.0, -45.0]],
                "stop": 1},
        "slideSide": 1,
        "sweep": 2.6,
        "landings": [4.0, -5.0, -0.5],
        "yaw": {"Chairs": 90.0},
        "ornaments": {
            "IceCream": ("iceCream", [[2.5, 0, -10.0], [8.5, 0, -9.0], [-3.0, 0, 6.2], [9.3, 0, 12.5], [-9.0, 0, -2.5]]),
            "Palm": ("palm", [[-9.2, 0, 8.5], [9.3, 0, 4.5], [-9.2, 0, 17.5], [9.3, 0, 17.5], [-9.2, 0, 3.5], [-2.0, 0, -11.0]]),
            "Bar": ("bar", [[9.2, 0, 10.0], [-9.0, 0, 12.0], [4.5, 0, 18.0], [-6.0, 0, 18.0], [9.0, 0, -4.5]]),
            "Buoys": ("buoy", [[-6.0, w, 15.5], [2.0, w, 16.0], [-3.0, w, 10.5], [5.0, w, 11.0], [-7.5, w, 10.5]]),
            "Chairs": ("chair", [[-8.0, 0, 7.4], [-9.2, 0, 14.5], [-2.0, 0, 18.2], [1.0, 0, 18.2], [7.0, 0, 18.2]]),
            "Stones": ("stone", [[5.0, 0, -10.5], [-9.3, 0, -10.0], [-9.3, 0, 5.8], [-1.5, 0, -1.0], [9.5, 0, 15.5]]),
            "Lighthouse": ("lighthouse", [[-8.8, 0, 17.6], [-8.8, 1.6, 17.6], [-8.8, 3.2, 17.6], [-8.8, 4.8, 17.6], [-8.8, 6.4, 17.6], [-8.8, 8.0, 17.6]]),
            "Aquaguns": ("aquagun", [[4.2, 0, 7.6], [-7.0, 0, 8.0], [-4.5, 0, 7.5], [7.5, 0, 17.8], [-8.5, 0, 16.0]]),
            "Lifeguards": ("lifeguard", [[-9.3, 0, 10.5], [7.8, 0, 15.0], [-3.5, 0, 18.3], [9.3, 0, 7.5], [-9.3, 0, 15.5]]),
        },
    }


def coral_lagoon():
    """The second park: a long lagoon on the left takes the slides, the castle stands behind the lobby."""
    w = WATER
    return {
        "floor": [[-12.5, -14.8, 11.0, 16.8], [-25.0, -8.0, -12.5, -3.0]],
        "spawn": [-7.0, 0.0, -12.5],
        "gate": [-7.0, 2.1, -13.8],
        "entrance": [7.5, 0.0, -1.0],
        "lobby": [7.5, 1.6, 2.5],
        "billboards": {"queue": [1.5, 2.8, -6.6], "lobby": [7.5, 4.3, 0.4]},
        "tower": [3.0, 0.0, 9.0],
        "pool": {"center": [-5.5, 0.0, 8.5], "size": [12.0, 0.7, 13.0]},
        "castle": [7.5, 0.0, 13.0],
        "kiosk": [3.0, 1.0, 3.0],
        "exit": [-11.0, 0.0, -1.0],
        "bus": {"route": [[30.0, 0.0, -13.2], [1.5, 0.0, -13.2], [-0.5, 0.0, -13.2], [-1.0, 0.0, -16.0], [-1.0, 0.0, -45.0]],
                "stop": 1},
        "slideSide": -1,
        "sweep": 2.6,
        "landings": [1.5, -3.0, -1.0],
        "yaw": {"Chairs": 0.0},
        "ornaments": {
            "IceCream": ("iceCream", [[2.0, 0, -10.5], [9.5, 0, -9.0], [0.0, 0, 6.0], [10.0, 0, 8.0], [-12.0, 0, -3.0]]),
            "Palm": ("palm", [[-12.0, 0, 3.0], [10.2, 0, 10.5], [-12.0, 0, 16.0], [1.5, 0, 16.0], [-12.0, 0, 10.0], [-3.0, 0, -11.5]]),
            "Bar": ("bar", [[1.5, 0, 13.5], [10.0, 0, -4.0], [-2.0, 0, 16.0], [4.0, 0, 16.0], [-12.0, 0, 14.0]]),
            "Buoys": ("buoy", [[-8.0, w, 12.0], [-3.0, w, 14.5], [-9.5, w, 5.0], [-2.5, w, 4.5], [-6.0, w, 15.5]]),
            "Chairs": ("chair", [[1.5, 0, 11.0], [1.5, 0, 15.5], [-9.0, 0, 0.2], [-6.5, 0, 0.2], [-3.5, 0, 0.2]]),
            "Stones": ("stone", [[5.0, 0, -11.0], [-11.8, 0, -12.0], [10.3, 0, 5.8], [-1.0, 0, -1.5], [5.5, 0, 16.0]]),
            "Lighthouse": ("lighthouse", [[-11.5, 0, 16.0], [-11.5, 1.6, 16.0], [-11.5, 3.2, 16.0], [-11.5, 4.8, 16.0], [-11.5, 6.4, 16.0], [-11.5, 8.0, 16.0]]),
            "Aquaguns": ("aquagun", [[1.2, 0, 8.0], [-12.0, 0, 7.0], [-0.2, 0, 2.0], [1.2, 0, 16.0], [-12.0, 0, 12.0]]),
            "Lifeguards": ("lifeguard", [[1.5, 0, 5.0], [-12.2, 0, 1.0], [-9.0, 0, 16.0], [10.3, 0, 2.5], [4.5, 0, 12.0]]),
        },
    }


def volcano_springs():
    """The third park: hot springs under a smoking volcano, the tower on the left, the castle by the line."""
    w = WATER
    return {
        "floor": [[-11.0, -15.0, 12.5, 19.0], [-25.0, -9.0, -11.0, -4.0]],
        "spawn": [-6.0, 0.0, -12.5],
        "gate": [-6.0, 2.1, -13.8],
        "entrance": [8.5, 0.0, -2.0],
        "lobby": [8.5, 1.6, 1.5],
        "billboards": {"queue": [2.5, 2.8, -7.6], "lobby": [8.5, 4.3, -0.6]},
        "tower": [-5.5, 0.0, 6.0],
        "pool": {"center": [2.5, 0.0, 13.0], "size": [17.0, 0.7, 7.0]},
        "castle": [-6.0, 0.0, -2.0],
        "kiosk": [2.0, 1.0, 2.5],
        "landmarks": [{"kind": "volcano", "center": [9.5, 3.0, 6.8], "size": [4.5, 6.0, 4.2], "color": [0.32, 0.27, 0.26]}],
        "exit": [-9.5, 0.0, 3.0],
        "bus": {"route": [[30.0, 0.0, -13.2], [3.5, 0.0, -13.2], [1.3, 0.0, -13.2], [1.0, 0.0, -16.0], [1.0, 0.0, -45.0]],
                "stop": 1},
        "slideSide": 1,
        "sweep": 3.0,
        "landings": [4.5, -4.0, 1.0],
        "yaw": {"Chairs": 90.0},
        "ornaments": {
            "IceCream": ("iceCream", [[3.5, 0, -10.0], [10.5, 0, -9.5], [-1.5, 0, 6.0], [11.8, 0, 17.5], [-10.0, 0, -7.5]]),
            "Palm": ("palm", [[-10.2, 0, 10.0], [11.8, 0, -4.5], [-10.2, 0, 18.0], [5.0, 0, 18.3], [-10.2, 0, 2.0], [-1.0, 0, -11.5]]),
            "Bar": ("bar", [[11.7, 0, 13.0], [-10.0, 0, 14.0], [-2.0, 0, 18.3], [8.5, 0, 18.3], [11.7, 0, 10.5]]),
            "Buoys": ("buoy", [[-4.0, w, 15.0], [6.0, w, 15.5], [0.0, w, 11.0], [9.0, w, 11.5], [-5.0, w, 11.0]]),
            "Chairs": ("chair", [[-4.0, 0, 8.6], [-1.5, 0, 8.6], [5.0, 0, 8.4], [-7.5, 0, 9.5], [0.0, 0, 18.3]]),
            "Stones": ("stone", [[6.0, 0, -10.5], [-10.3, 0, -11.0], [12.0, 0, 3.0], [1.5, 0, -1.0], [-10.3, 0, 6.5]]),
            "Lighthouse": ("lighthouse", [[-9.8, 0, 17.6], [-9.8, 1.6, 17.6], [-9.8, 3.2, 17.6], [-9.8, 4.8, 17.6], [-9.8, 6.4, 17.6], [-9.8, 8.0, 17.6]]),
            "Aquaguns": ("aquagun", [[-6.8, 0, 9.8], [11.8, 0, 8.5], [-3.0, 0, 3.0], [11.8, 0, 15.5], [-8.5, 0, 16.0]]),
            "Lifeguards": ("lifeguard", [[-10.3, 0, 12.0], [5.0, 0, 6.5], [2.0, 0, 18.6], [-2.5, 0, -4.0], [11.8, 0, 1.0]]),
        },
    }


THEMES = [
    {"name": "Sunny Bay", "ground": [0.93, 0.85, 0.62], "path": [0.85, 0.8, 0.74], "sea": [0.2, 0.55, 0.85],
     "sky": [0.55, 0.8, 0.98], "water": [0.25, 0.7, 0.95], "lobby": [0.98, 0.55, 0.35],
     "tower": [0.95, 0.95, 0.92], "castle": [0.98, 0.8, 0.45], "roof": [0.9, 0.35, 0.45],
     "slides": [[1.0, 0.35, 0.35], [1.0, 0.8, 0.2], [0.3, 0.75, 0.35]]},
    {"name": "Coral Lagoon", "ground": [0.98, 0.8, 0.74], "path": [0.93, 0.9, 0.85], "sea": [0.08, 0.66, 0.7],
     "sky": [0.98, 0.8, 0.72], "water": [0.2, 0.85, 0.82], "lobby": [0.2, 0.7, 0.7],
     "tower": [0.98, 0.95, 0.9], "castle": [1.0, 0.6, 0.55], "roof": [0.15, 0.6, 0.65],
     "slides": [[1.0, 0.45, 0.4], [0.2, 0.6, 0.95], [0.95, 0.75, 0.2]]},
    {"name": "Volcano Springs", "ground": [0.45, 0.4, 0.39], "path": [0.66, 0.58, 0.5], "sea": [0.16, 0.22, 0.3],
     "sky": [0.88, 0.6, 0.45], "water": [0.35, 0.78, 0.72], "lobby": [0.85, 0.38, 0.2],
     "tower": [0.3, 0.28, 0.28], "castle": [0.5, 0.45, 0.43], "roof": [0.85, 0.25, 0.1],
     "slides": [[1.0, 0.45, 0.1], [1.0, 0.78, 0.15], [0.9, 0.2, 0.25]]},
]


PLANS = [sunny_bay, coral_lagoon, volcano_springs]


def main():
    for number, theme in enumerate(THEMES):
        path = os.path.join(ROOT, "Layout%d.json" % number)
        with open(path, "w") as f:
            json.dump(layout(number, theme, PLANS[number]()), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
