#!/usr/bin/env python3
"""Writes each level's brake zones and time of day (assets/levels/LevelPlans.json) and the
walkers waiting at its stations (the "walkers" of assets/levels/Stations.json).

Levels 1-10 are laid out on the city. Brake zones slow the autopilot before each station and
at the first junction ahead of the start. (Traffic is the map's: assets/levels/Traffic.json.)
    python3 tools/maps/levels.py
"""
import json
import math

GRID = [-150.0, -60.0, 30.0, 120.0]
CHARACTERS = ["Model_M_Salesman_01", "Security_officer_Male01", "Civilian_Female02", "Female_Parabole_A",
              "Civilian_Male04", "Girl_Parabole_A", "Civilian_Male03", "NewsReader", "Boy_Parabole_A",
              "Civilian_Mother", "Civilian_Female01", "Civilian_Father", "Model_Girl", "Civilian_Janitor",
              "Male_Parabole_A", "Model_Boy", "Civilian_Male01"]
WALKERS = [2, 3, 3, 4, 4, 5, 6, 5, 6, 8, 2, 3, 3, 4, 4, 5, 6, 5, 6, 9]


def character_of(level, walker):
    """Odd levels seat their walkers on the door side, even ones across the aisle."""
    across = walker + len(CHARACTERS) // 2 + 1
    return walker if level % 2 == 1 or across >= len(CHARACTERS) else across


def heading_vector(h):
    return math.sin(math.radians(h)), math.cos(math.radians(h))


def plan(level, start, stations):
    sx, sz = start["position"][0], start["position"][2]
    fx, fz = heading_vector(start["heading"])
    end = stations[-1]["position"]
    length = math.hypot(end[0] - sx, end[2] - sz)
    # The route's centre line: the bus keeps to the right lane, 3.5 m off it.
    rx, rz = fz, -fx
    cx, cz = sx - rx * 3.5, sz - rz * 3.5
    # The first junction ahead of the start (a grid line), else the route's midpoint: the
    # autopilot slows there for cross traffic.
    ahead = None
    for g in sorted(GRID, key=lambda g: (g - (sx if abs(fx) > 0.5 else sz)) * (fx if abs(fx) > 0.5 else fz)):
        d = (g - (sx if abs(fx) > 0.5 else sz)) * (fx if abs(fx) > 0.5 else fz)
        if 25 < d < length and level <= 10:
            ahead = d
            break
    if ahead is None:
        ahead = length * 0.5
    jx, jz = cx + fx * ahead, cz + fz * ahead
    zones = []
    for s in stations:
        p = s["position"]
        zones.append({"position": [round(p[0] - fx * 14, 2), round(p[2] - fz * 14, 2)], "radius": 14.0, "speed": 18.0})
    if level <= 10:
        zones.append({"position": [round(jx + rx * 3.5, 2), round(jz + rz * 3.5, 2)], "radius": 12.0, "speed": 30.0})
    # The last two city levels run into the evening.
    return {"brakeZones": zones, "dusk": level in (9, 10)}


def main():
    stations = json.load(open("assets/levels/Stations.json"))
    starts = json.load(open("assets/levels/LevelStarts.json"))["starts"]
    plans = []
    for i, (lvl, start) in enumerate(zip(stations["levels"], starts)):
        level = i + 1
        lvl["walkers"] = [CHARACTERS[character_of(level, w)] for w in range(WALKERS[i])]
        plans.append(plan(level, start, lvl["stations"]))
    json.dump(stations, open("assets/levels/Stations.json", "w"))
    json.dump({"levels": plans}, open("assets/levels/LevelPlans.json", "w"), indent=1)


if __name__ == "__main__":
    main()
