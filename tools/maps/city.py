#!/usr/bin/env python3
"""Lays out the city map and writes assets/maps/city.json.

The street network, the districts and where the stations stand are decided here by hand;
the buildings along each block, the street lights and the park trees are scattered from a
fixed seed, so a run always writes the same file. Run it after changing the layout:
    python3 tools/maps/city.py assets/maps/city.json
"""
import json
import math
import random
import sys

RIM = 200.0          # the city is the square -RIM..RIM; the countryside starts at x = RIM
END = 196.0          # roads stop here at a barrier, short of the rim's trees
ROAD = 14.0          # kerb to kerb
GRID = [-150.0, -60.0, 30.0, 120.0]   # x of the north-south roads, z of the east-west ones
AVENUE_Z = 30.0      # Main Avenue: the east-west road that runs on as the link road
ROUNDABOUT = (-150.0, 120.0)
CANAL = (150.0, 160.0)   # x range of the canal running north-south through the harbour
SETBACK = 4.0        # building fronts stand this far behind the kerb

rng = random.Random(20261230)

NAMES_X = {-150.0: "Mill Street", -60.0: "Church Road", 30.0: "Station Road", 120.0: "Quay Street"}
NAMES_Z = {-150.0: "South Parade", -60.0: "Market Street", 30.0: "Main Avenue", 120.0: "North Road"}


def district(x, z):
    if x > 127:
        return "harbour"
    if x < -105 or z > 125:
        return "old town"
    if z < -105:
        return "south"
    return "downtown"


PALETTE = {
    "old town": [(0.78, 0.62, 0.48), (0.7, 0.52, 0.42), (0.82, 0.74, 0.6)],
    "harbour": [(0.36, 0.55, 0.7), (0.86, 0.72, 0.38), (0.74, 0.4, 0.36), (0.5, 0.66, 0.52), (0.9, 0.86, 0.78)],
    "south": [(0.88, 0.84, 0.74), (0.76, 0.8, 0.84), (0.84, 0.7, 0.6)],
    "downtown": [(0.82, 0.8, 0.76), (0.66, 0.68, 0.72), (0.9, 0.88, 0.82)],
}


def style_for(d):
    if d == "old town":
        return rng.choice(["brick", "brick", "plaster"]), rng.randint(2, 4)
    if d == "downtown":
        return rng.choice(["glass", "plaster", "brick", "glass"]), rng.randint(4, 8)
    if d == "harbour":
        return "plaster", rng.randint(3, 5)
    return rng.choice(["plaster", "brick"]), rng.randint(2, 4)


def edges():
    """Block edges along one axis: the rim and the roads' kerbs."""
    e = [-RIM]
    for g in GRID:
        e += [g - ROAD / 2, g + ROAD / 2]
    return e + [RIM]


def blocks():
    e = edges()
    out = []
    for i in range(0, len(e), 2):
        for j in range(0, len(e), 2):
            x0, x1, z0, z1 = e[i], e[i + 1], e[j], e[j + 1]
            if x0 < CANAL[1] and x1 > CANAL[0]:  # the canal splits the harbour's blocks
                out.append([x0, z0, CANAL[0] - 2.0, z1])
                out.append([CANAL[1] + 2.0, z0, x1, z1])
            else:
                out.append([x0, z0, x1, z1])
    return out


PARKS = [[-143.0, 127.0, -67.0, RIM], [-53.0, -143.0, 23.0, -67.0]]  # Mill Park (with Park Drive), Central Park


def is_park(rect):
    return any(abs(rect[0] - p[0]) < 0.1 and abs(rect[1] - p[1]) < 0.1 for p in PARKS)


def roundabout_trim(rect):
    """Blocks at the roundabout give its ring room: their corner edge steps back."""
    cx, cz = ROUNDABOUT
    r = list(rect)
    if abs(r[0] - (cx + ROAD / 2)) < 0.1 and (abs(r[1] - (cz + ROAD / 2)) < 0.1 or abs(r[3] - (cz - ROAD / 2)) < 0.1):
        r[0] = cx + 17.0
    if abs(r[2] - (cx - ROAD / 2)) < 0.1 and (abs(r[1] - (cz + ROAD / 2)) < 0.1 or abs(r[3] - (cz - ROAD / 2)) < 0.1):
        r[2] = cx - 17.0
    return r


def roads():
    out = []
    for g in GRID:
        out.append({"name": NAMES_X[g], "points": [[g, 0, -END], [g, 0, END]], "width": ROAD, "kerbs": False})
        east = RIM if g == AVENUE_Z else END
        out.append({"name": NAMES_Z[g], "points": [[-END, 0, g], [east, 0, g]], "width": ROAD, "kerbs": False})
    # Park Drive: a bend through Mill Park from the roundabout to Church Road.
    # A quadratic curve leaving the ring north-east and turning east onto Church Road.
    p0, p1, p2 = (ROUNDABOUT[0] + 11.3, ROUNDABOUT[1] + 11.3), (-112.0, 158.0), (-67.0, 165.0)
    pts = []
    for k in range(11):
        t = k / 10
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        z = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        pts.append([round(x, 2), 0, round(z, 2)])
    out.append({"name": "Park Drive", "points": pts, "width": 9.0, "markings": "dashed", "kerbs": True,
                "pavement": 2.5})
    return out, pts[-1][2]


def junctions(drive_z):
    out = []
    for x in GRID:
        for z in GRID:
            if (x, z) == ROUNDABOUT:
                out.append({"position": [x, z], "radius": 16.0, "island": 7.0, "crossings": False})
            else:
                # Along the avenue the lights run 5 s apart, a wave an eastbound car can ride.
                j = {"position": [x, z], "radius": 9.5, "lights": z == AVENUE_Z}
                if j["lights"]:
                    j["cycleOffset"] = 5.0 * GRID.index(x)
                out.append(j)
    out.append({"position": [-60.0, drive_z], "radius": 8.0, "crossings": False})
    return out


def buildings_for(rect, stations):
    x0, z0, x1, z1 = rect
    d = district((x0 + x1) / 2, (z0 + z1) / 2)
    out = []

    def near_station(x, z):
        return any(math.hypot(x - s[0], z - s[1]) < 12 for s in stations)

    # Rows along the four sides, fronts to the street; corners belong to the north and south rows.
    sides = [("n", 0.0), ("s", 180.0), ("e", 90.0), ("w", 270.0)]
    for side, heading in sides:
        depth = rng.randint(3, 5) if d != "old town" else 2 + rng.randint(0, 1) * 2
        if side in "ns":
            a, b = x0 + 1.5, x1 - 1.5
        else:
            a, b = z0 + 1.5 + 18.0, z1 - 1.5 - 18.0
        if b - a < 9:
            continue
        t = a
        while True:
            bays = rng.randint(3, 6)
            if t + bays * 3 > b:
                break
            mid = t + bays * 1.5
            inward = SETBACK + depth * 1.5
            if side == "n":
                pos = [mid, z1 - inward]
            elif side == "s":
                pos = [mid, z0 + inward]
            elif side == "e":
                pos = [x1 - inward, mid]
            else:
                pos = [x0 + inward, mid]
            if x1 - x0 < 2 * inward + 2 or z1 - z0 < 2 * inward + 2:
                break
            style, floors = style_for(d)
            roof = "pitched" if depth == 2 else ("plant" if style == "glass" or rng.random() < 0.3 else "flat")
            shops = (d in ("downtown", "harbour") or abs(pos[1] - AVENUE_Z) < 40) and rng.random() < 0.75
            out.append({"position": [round(pos[0], 2), round(pos[1], 2)], "heading": heading, "bays": bays,
                        "depth": depth, "floors": floors, "style": style, "roof": roof, "shops": shops,
                        "color": list(rng.choice(PALETTE[d]))})
            t += bays * 3 + rng.choice([0.0, 0.0, 1.5, 3.0])
    return [b for b in out if not near_station(*b["position"])]


def main():
    stations_file = json.load(open("assets/levels/Stations.json"))
    starts = json.load(open("assets/levels/LevelStarts.json"))["starts"][:10]
    stops = [(s["position"][0], s["position"][2]) for lvl in stations_file["levels"][:10] for s in lvl["stations"]]
    stops += [(s["position"][0], s["position"][2]) for s in starts]

    road_list, drive_z = roads()
    data = {"name": "city", "bounds": [-RIM, -RIM, RIM, RIM], "ground": [0.36, 0.48, 0.3], "roads": road_list,
            "junctions": junctions(drive_z), "blocks": [], "buildings": [], "props": [], "parkedCars": [],
            "water": [{"rect": [CANAL[0], -RIM, CANAL[1], RIM], "level": -1.2}],
            "walls": [], "bridges": [{"from": [CANAL[0] - 1.0, g], "to": [CANAL[1] + 1.0, g], "width": ROAD} for g in GRID],
            "streetLights": [], "trafficLights": [], "signalCycle": {"green": 12.0, "amber": 3.0, "allRed": 2.0}}

    for rect in blocks():
        kerbs = rect
        rect = roundabout_trim(rect)
        if is_park(kerbs):   # by the kerbs: the trim moves the corner that names Mill Park
            if rect[1] < 0:   # Central Park is raised with a paved rim; Mill Park is open grass with its drive
                data["blocks"].append({"rect": rect, "kind": "park"})
            else:
                data["blocks"] += park_footways(kerbs, road_list[-1])
            park_props(data, rect, road_list[-1]["points"])
            continue
        data["blocks"].append({"rect": rect, "kind": "pavement"})
        data["buildings"] += buildings_for(rect, stops)

    street_furniture(data, stops)
    rim(data)
    json.dump(data, open(sys.argv[1], "w"), indent=1)


def park_footways(rect, drive):
    """Mill Park's pavement along its streets: the kerb the bus feels and the street lights'
    footing, open where Park Drive leaves the roundabout and where it meets Church Road."""
    x0, z0, x1, z1 = rect
    w = 3.0
    ring = drive["points"][0]
    end = drive["points"][-1]
    gap = drive["width"] / 2 + drive["pavement"] + 1.0
    ring_gap = math.hypot(ring[0] - x0, ring[2] - z0) + gap
    strips = [[x0 + ring_gap, z0, x1 - w, z0 + w],          # North Road
              [x0, z0 + ring_gap, x0 + w, z1],              # Mill Street
              [x1 - w, z0, x1, end[2] - gap],               # Church Road, south of the drive
              [x1 - w, end[2] + gap, x1, z1]]               # and north of it
    return [{"rect": [round(v, 2) for v in r], "kind": "pavement"} for r in strips]


def park_props(data, rect, drive):
    x0, z0, x1, z1 = rect
    y = 0.16 if rect[1] < 0 else 0.0

    def clear_of_drive(x, z):
        return all(math.hypot(x - p[0], z - p[2]) > 12 for p in drive)

    for _ in range(int((x1 - x0) * (z1 - z0) / 90)):
        x, z = rng.uniform(x0 + 5, x1 - 5), rng.uniform(z0 + 5, z1 - 5)
        if not clear_of_drive(x, z):
            continue
        kind = rng.choice(["street/tree_broadleaf", "street/tree_broadleaf", "street/tree_conifer", "street/bush"])
        data["props"].append({"model": kind, "position": [round(x, 2), y, round(z, 2)],
                              "heading": round(rng.uniform(0, 360), 1), "scale": round(rng.uniform(0.85, 1.25), 2)})
    if rect[1] >= 0:
        drive_benches(data, drive)
        return
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for k in range(6):
        a = k * 60
        x, z = cx + 12 * math.sin(math.radians(a)), cz + 12 * math.cos(math.radians(a))
        if clear_of_drive(x, z):
            data["props"].append({"model": "street/bench", "position": [round(x, 2), y, round(z, 2)],
                                  "heading": (a + 180) % 360})


def drive_benches(data, drive):
    """Benches in pairs along Park Drive, on the grass past its pavements, facing the drive."""
    off = 4.5 + 2.5 + 1.2
    for k in (3, 5, 7):
        (ax, _, az), (px, _, pz), (bx, _, bz) = drive[k - 1], drive[k], drive[k + 1]
        length = math.hypot(bx - ax, bz - az)
        nx, nz = (bz - az) / length, -(bx - ax) / length
        for side in (-1, 1):
            heading = math.degrees(math.atan2(-side * nx, -side * nz)) % 360
            data["props"].append({"model": "street/bench", "position": [round(px + side * off * nx, 2), 0.0,
                                                                          round(pz + side * off * nz, 2)],
                                  "heading": round(heading, 1)})


def street_furniture(data, stops):
    def in_junction(x, z):
        return any(math.hypot(x - j["position"][0], z - j["position"][1]) < j["radius"] + 3 for j in data["junctions"])

    def on_canal(x):
        return CANAL[0] - 4 < x < CANAL[1] + 4

    def on_block(x, z):
        """The height a lamp stands at: on a block's slab, or on the open ground beside it."""
        inside = any(b["rect"][0] <= x <= b["rect"][2] and b["rect"][1] <= z <= b["rect"][3] for b in data["blocks"])
        return 0.16 if inside else 0.0

    for g in GRID:
        for t in range(-190, 191, 30):
            for side in (-1, 1):
                off = side * (ROAD / 2 + 0.8)
                for x, z, heading in ((g + off, t, 270 if side > 0 else 90), (t, g + off, 180 if side > 0 else 0)):
                    if in_junction(x, z) or on_canal(x) or any(math.hypot(x - s[0], z - s[1]) < 9 for s in stops):
                        continue
                    data["streetLights"].append({"model": "street/street_light", "position": [x, on_block(x, z), z],
                                                 "heading": heading})
    # Signals on the avenue's junctions: a head on the near right-hand corner of each approach,
    # facing its traffic, which waits at a stop line across its lane short of the zebra.
    h = ROAD / 2 + 1.0
    line = 14.0   # m from the junction's middle: the disc, the zebra, then the line
    lane = ROAD / 4
    for x in GRID:
        z = AVENUE_Z
        for dx, dz, heading, stop, phase in ((h, -h, 180, (lane, -line), 0), (-h, h, 0, (-lane, line), 0),
                                             (-h, -h, 270, (-line, -lane), 1), (h, h, 90, (line, lane), 1)):
            data["trafficLights"].append({"model": "street/traffic_light", "position": [x + dx, 0.16, z + dz],
                                          "heading": heading, "stopLine": [x + stop[0], z + stop[1]],
                                          "phase": phase})
    # Avenue trees.
    for t in range(-185, 190, 20):
        for side in (-1, 1):
            x, z = t + 10, AVENUE_Z + side * (ROAD / 2 + 2.2)
            if in_junction(x, z) or on_canal(x) or any(math.hypot(x - s[0], z - s[1]) < 10 for s in stops):
                continue
            data["props"].append({"model": "street/tree_broadleaf", "position": [x, 0.16, z],
                                  "heading": rng.uniform(0, 360) // 1, "scale": 0.8})
    # Cars parked on the quiet streets (no level drives past them), in the strip beside the lane.
    paints = [(0.6, 0.08, 0.08), (0.1, 0.2, 0.5), (0.85, 0.85, 0.85), (0.1, 0.1, 0.1), (0.2, 0.45, 0.3),
              (0.8, 0.6, 0.1)]
    for g, along_x in ((-150.0, True), (120.0, True)):
        for t in range(-180, 181, 14):
            side = rng.choice((-1, 1))
            x, z = float(t), g + side * 5.9
            if in_junction(x, z) or on_canal(x) or rng.random() < 0.4:
                continue
            if any(math.hypot(x - s[0], z - s[1]) < 30 for s in stops):
                continue
            data["parkedCars"].append({"model": rng.choice(["traffic/car", "traffic/car", "traffic/van"]),
                                       "position": [x, z], "heading": 90 if side < 0 else 270,
                                       "paint": list(rng.choice(paints))})


def rim(data):
    """Road ends get a barrier; a belt of conifers closes the rim behind the buildings."""
    half = ROAD / 2 + 1.0
    for g in GRID:
        data["walls"].append({"from": [g - half, END], "to": [g + half, END]})
        data["walls"].append({"from": [g - half, -END], "to": [g + half, -END]})
        data["walls"].append({"from": [-END, g - half], "to": [-END, g + half]})
        if g != AVENUE_Z:
            data["walls"].append({"from": [END, g - half], "to": [END, g + half]})
    for t in range(-198, 199, 6):
        for x, z in ((t, RIM - 2), (t, -RIM + 2), (-RIM + 2, t), (RIM - 2, t)):
            if x > 190 and abs(z - AVENUE_Z) < 14:
                continue
            if CANAL[0] - 1 < x < CANAL[1] + 1:
                continue
            data["props"].append({"model": "street/tree_conifer", "position": [x, 0.16 if abs(x) < 199 and abs(z) < 199 else 0.0, z],
                                  "heading": rng.uniform(0, 360) // 1, "scale": round(rng.uniform(1.2, 1.7), 2)})
    # A second row on the land outside, between the first row's trees, so the belt reads as
    # forest rather than a fence of trees (not on the east side: the countryside begins there).
    for t in range(-195, 196, 6):
        for x, z in ((t, RIM + 4), (t, -RIM - 4), (-RIM - 4, t)):
            if CANAL[0] - 1 < x < CANAL[1] + 1:
                continue
            data["props"].append({"model": "street/tree_conifer", "position": [x, 0.0, z],
                                  "heading": rng.uniform(0, 360) // 1, "scale": round(rng.uniform(1.4, 1.9), 2)})


if __name__ == "__main__":
    main()
