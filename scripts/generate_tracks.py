#!/usr/bin/env python3
"""Generates slide paths from compact track descriptions.

Reads data/tracks/descriptions/<Track>.json and writes data/tracks/<Track>.json:
nodes along the middle of the slide floor (position and floor normal, in the
slide's local frame), cumulative path distances, the speed boosters and water
ramps spread along the path, and the finish places of the end pool.

Axes are the game's: +x right, +y up, +z forward (left-handed). A description
lists a start platform and then segments:
  {"type": "straight", "length": L, "drop": degrees}
  {"type": "curve", "direction": "left"|"right", "angle": degrees, "radius": R,
   "drop": degrees, "bank": degrees}
  {"type": "drop", "length": L, "angle": degrees}
Pitch eases from one segment's slope to the next over "easing" units; a curve's
floor banks into the turn and back out along a sine.

Run: python3 scripts/generate_tracks.py            (all descriptions)
     python3 scripts/generate_tracks.py Track1 ...  (some of them)
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "tracks")
RACER_FLOOR_OFFSET = 2.47  # the tube floor lies this far below the middle-line node (racer height)


def fail(name, key, problem):
    sys.exit(f"generate_tracks: {name}: '{key}' {problem}")


def number(name, obj, key, low=None, high=None):
    if key not in obj or not isinstance(obj[key], (int, float)):
        fail(name, key, "must be a number")
    value = float(obj[key])
    if low is not None and value < low or high is not None and value > high:
        fail(name, key, f"must lie in [{low}, {high}]")
    return value


def frame(yaw, pitch, bank):
    """Tangent, horizontal right and banked floor normal for a heading, a downward pitch and a roll."""
    t = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    r = (math.cos(yaw), 0.0, -math.sin(yaw))
    # n = t x r (the game's cross product), the floor's up before banking.
    n = (t[1] * r[2] - t[2] * r[1], t[2] * r[0] - t[0] * r[2], t[0] * r[1] - t[1] * r[0])
    c, s = math.cos(bank), math.sin(bank)
    n = tuple(n[i] * c + r[i] * s for i in range(3))
    return t, r, n


def build_path(name, desc):
    spacing = number(name, desc, "spacing", 1.5, 3.0)
    easing = number(name, desc, "easing", 1.0, 200.0)
    platform = desc.get("startPlatform")
    if not isinstance(platform, dict):
        fail(name, "startPlatform", "must be an object")
    # The platform is a gentle straight that every racer's start node lies on.
    pieces = [{"type": "straight", "length": number(name, platform, "length", 10.0), "drop": number(name, platform, "drop", 0, 10)}]
    pieces += desc.get("segments", [])

    # Sample the path finely, then pick nodes every `spacing` units of arc length.
    step = 0.05
    x = y = z = 0.0
    yaw = pitch = 0.0
    samples = [((x, y, z), frame(0.0, 0.0, 0.0)[2])]
    for index, piece in enumerate(pieces):
        key = f"segments[{index - 1}]" if index else "startPlatform"
        kind = piece.get("type")
        if kind == "straight":
            length = number(name, piece, "length", 1.0)
            target_pitch, turn, bank_max = math.radians(number(name, piece, "drop", -10, 60)), 0.0, 0.0
        elif kind == "drop":
            length = number(name, piece, "length", 1.0)
            target_pitch, turn, bank_max = math.radians(number(name, piece, "angle", 0, 60)), 0.0, 0.0
        elif kind == "curve":
            angle = math.radians(number(name, piece, "angle", 5, 360))
            radius = number(name, piece, "radius", 10.0)
            direction = piece.get("direction")
            if direction not in ("left", "right"):
                fail(name, key + ".direction", "must be left or right")
            sign = 1.0 if direction == "right" else -1.0
            length = angle * radius
            turn = sign * angle / length
            target_pitch = math.radians(number(name, piece, "drop", -10, 60))
            bank_max = sign * math.radians(number(name, piece, "bank", 0, 45))
        else:
            fail(name, key + ".type", "must be straight, curve or drop")
        start_pitch = pitch
        travelled = 0.0
        while travelled < length - 1e-9:
            ds = min(step, length - travelled)
            travelled += ds
            blend = min(1.0, travelled / min(easing, length))
            pitch = start_pitch + (target_pitch - start_pitch) * (0.5 - 0.5 * math.cos(math.pi * blend))
            yaw += turn * ds
            bank = bank_max * math.sin(math.pi * travelled / length) if bank_max else 0.0
            t, _, n = frame(yaw, pitch, bank)
            x, y, z = x + t[0] * ds, y + t[1] * ds, z + t[2] * ds
            samples.append(((x, y, z), n))

    # A node wherever the straight line from the last one reaches the spacing, so no gap falls short.
    nodes, distances = [samples[0]], []
    for position, normal in samples[1:]:
        if math.dist(nodes[-1][0], position) + 1e-9 >= spacing:
            nodes.append((position, normal))
    # Distances are the running sum between consecutive nodes, as the game measures them.
    total = 0.0
    for i, (position, _) in enumerate(nodes):
        if i:
            total += math.dist(nodes[i - 1][0], position)
        distances.append(total)
    return nodes, distances, spacing


def spread(name, desc, key, count, low, high):
    rule = desc.get(key)
    if not isinstance(rule, dict):
        fail(name, key, "must be an object")
    first = int(number(name, rule, "first", 0))
    every = int(number(name, rule, "every", 20))
    horizontals = rule.get("horizontals")
    if not isinstance(horizontals, list) or not horizontals:
        fail(name, key + ".horizontals", "must be a non-empty list")
    elements = []
    node = first
    i = 0
    # Leave the last stretch free: the finish comes two nodes before the end.
    while node < count - 40:
        h = float(horizontals[i % len(horizontals)])
        if not low <= h <= high:
            fail(name, f"{key}.horizontals[{i % len(horizontals)}]", f"must lie in [{low}, {high}]")
        elements.append({"pathIndex": node, "horizontalPosition": h})
        node += every
        i += 1
    return elements


def end_area(nodes, desc, name):
    rule = desc.get("endArea")
    if not isinstance(rule, dict):
        fail(name, "endArea", "must be an object")
    places = int(number(name, rule, "placesPerLane", 1, 40))
    lane_gap = number(name, rule, "laneSpacing", 1.0)
    row_gap = number(name, rule, "rowSpacing", 1.0)
    ahead = number(name, rule, "distance", 1.0)
    (p1, _), (p0, _) = nodes[-1], nodes[-2]
    forward = [p1[i] - p0[i] for i in range(3)]
    forward[1] = 0.0
    length = math.hypot(forward[0], forward[2])
    forward = [forward[0] / length, 0.0, forward[2] / length]
    right = [forward[2], 0.0, -forward[0]]
    floor = p1[1] - RACER_FLOOR_OFFSET
    lanes = {}
    for lane, side in (("left", -1.0), ("center", 0.0), ("right", 1.0)):
        # Listed nearest first; the last is handed out first, so early finishers float furthest out.
        lanes[lane] = [
            [round(p1[0] + forward[0] * (ahead + k * row_gap) + right[0] * side * lane_gap, 3), round(floor, 3),
             round(p1[2] + forward[2] * (ahead + k * row_gap) + right[2] * side * lane_gap, 3)]
            for k in range(places)
        ]
    return lanes


def generate(name):
    with open(os.path.join(ROOT, "descriptions", name + ".json")) as f:
        desc = json.load(f)
    nodes, distances, spacing = build_path(name, desc)
    count = len(nodes)
    out = {
        "name": name,
        "spacing": spacing,
        "nodes": [[round(v, 4) for v in p] + [round(v, 5) for v in n] for p, n in nodes],
        "nodeDistances": [round(d, 4) for d in distances],
        "speedBoosters": spread(name, desc, "speedBoosters", count, -0.7, 0.7),
        "ramps": spread(name, desc, "ramps", count, -0.9, 0.9),
        "endArea": end_area(nodes, desc, name),
    }
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(out, f, separators=(",", ":"))
        f.write("\n")
    print(f"{name}: {count} nodes, {distances[-1]:.1f} units, {len(out['speedBoosters'])} boosters, {len(out['ramps'])} ramps")


def main():
    names = sys.argv[1:] or sorted(f[:-5] for f in os.listdir(os.path.join(ROOT, "descriptions")) if f.endswith(".json"))
    for name in names:
        generate(name)


if __name__ == "__main__":
    main()
