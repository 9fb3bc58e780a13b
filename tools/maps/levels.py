#!/usr/bin/env python3
"""Lays out the 20 levels on the two maps and writes them out:
  assets/levels/LevelStarts.json  the bus's start pose per level
  assets/levels/Stations.json     the stations in route order and the walkers waiting there
  assets/levels/LevelPlans.json   the autopilot's way (road points before each station), its
                                  brake zones, and the time of day

Levels 1-10 are on the city, 10 running out of it along Main Avenue onto the off-road map's
link road; 11-20 are on the off-road map. Routes grow with the level: straight runs first,
then turns, the canal bridges, the roundabout and Park Drive's bend; off-road, the hills,
the mud and the fords. (Traffic is the map's: assets/levels/Traffic.json.)
    python3 tools/maps/levels.py
"""
import json
import math

CHARACTERS = ["Model_M_Salesman_01", "Security_officer_Male01", "Civilian_Female02", "Female_Parabole_A",
              "Civilian_Male04", "Girl_Parabole_A", "Civilian_Male03", "NewsReader", "Boy_Parabole_A",
              "Civilian_Mother", "Civilian_Female01", "Civilian_Father", "Model_Girl", "Civilian_Janitor",
              "Male_Parabole_A", "Model_Boy", "Civilian_Male01"]
WALKERS = [2, 3, 3, 4, 4, 5, 6, 5, 6, 8, 2, 3, 3, 4, 4, 5, 6, 5, 6, 9]

# Headings: 0 north (+z), 90 east (+x), 180 south, 270 west.
N, E, S, W = 0, 90, 180, 270
CITY_LANE = 3.5     # m from a city road's centre line to the middle of the bus's lane
TRACK_LANE = 2.5    # the same on the off-road tracks
TURN_REACH = 15.0   # m from a junction's centre to the road points either side of a turn
LANE_SPACING = 30.0  # m between the road points that keep the autopilot in its lane

# The autopilot's brake zones: before each station and before each turn.
STATION_ZONE = {"back": 12.0, "radius": 12.0, "speed": 22.0}
TURN_ZONE = {"radius": 8.0, "speed": 22.0}


def lane(road, along, heading, offset):
    """The middle of the lane driven along `heading` on the road whose centre line is
    x = road (heading N or S) or z = road (heading E or W), at `along` on it."""
    return {N: (road + offset, along), S: (road - offset, along),
            E: (along, road - offset), W: (along, road + offset)}[heading]


def forward(heading):
    return math.sin(math.radians(heading)), math.cos(math.radians(heading))


class Route:
    """A level's route as it is driven: a start, then stations and turns in order."""

    def __init__(self, road, along, heading, offset=CITY_LANE):
        self.offset = offset
        self.road, self.heading = road, heading
        x, z = lane(road, along, heading, offset)
        self.start = {"position": [x, 0, z], "heading": heading}
        self.stations, self.via, self.zones = [], [[]], []
        self.along = along

    def station(self, tag, name, along):
        """A station on the lane being driven, at `along` on its road."""
        self.follow_lane(along)
        return self.station_at(tag, name, lane(self.road, along, self.heading, self.offset), self.heading)

    def follow_lane(self, to):
        """Road points along the lane up to `to`: the shortest way on the navigation mesh would
        cut over the verges and banks beside a long straight."""
        sign = 1 if to > self.along else -1
        at = self.along + sign * LANE_SPACING
        while (to - at) * sign > LANE_SPACING * 0.5:
            self.through(lane(self.road, at, self.heading, self.offset))
            at += sign * LANE_SPACING
        self.along = to

    def station_at(self, tag, name, at, heading):
        x, z = at
        self.stations.append({"tag": tag, "name": name, "position": [round(x, 2), 0, round(z, 2)],
                              "heading": round(heading, 1)})
        self.zone((x, z), heading, STATION_ZONE["back"], STATION_ZONE["radius"], STATION_ZONE["speed"])
        self.via.append([])
        return self

    def zone(self, at, heading, back, radius, speed):
        fx, fz = forward(heading)
        self.zones.append({"position": [round(at[0] - fx * back, 2), round(at[1] - fz * back, 2)],
                           "radius": radius, "speed": speed})

    def junction_lane(self, junction, road, heading):
        """Where the lane along `heading` on `road` crosses the junction's middle."""
        jx, jz = junction
        return lane(road, jz if heading in (N, S) else jx, heading, self.offset)

    def turn(self, junction, heading, reach=TURN_REACH):
        """Turns at the junction (x, z) onto the road through it along `heading`."""
        fx, fz = forward(self.heading)
        self.follow_lane(self.along_of(junction, self.heading) - reach * (1 if self.heading in (N, E) else -1))
        cx, cz = self.junction_lane(junction, self.road, self.heading)
        before = (cx - fx * reach, cz - fz * reach)
        self.zone(before, self.heading, TURN_ZONE["radius"], TURN_ZONE["radius"], TURN_ZONE["speed"])
        self.road, self.heading = junction[0] if heading in (N, S) else junction[1], heading
        gx, gz = forward(heading)
        cx, cz = self.junction_lane(junction, self.road, heading)
        self.along = self.along_of(junction, heading) + reach * (1 if heading in (N, E) else -1)
        return self.through(before, (cx + gx * reach, cz + gz * reach))

    @staticmethod
    def along_of(junction, heading):
        return junction[1] if heading in (N, S) else junction[0]

    def through(self, *points, along=None):
        """Road points driven through as given (round a roundabout); `along` is where the
        last of them leaves the bus on its road."""
        self.via[-1] += [[round(x, 2), round(z, 2)] for x, z in points]
        if along is not None:
            self.along = along
        return self

    def plan(self, dusk=False):
        return {"via": self.via[:-1], "brakeZones": self.zones, "dusk": dusk}


def city_levels():
    L = []
    # 1: straight up Mill Street.
    L.append(Route(-150, -175, N).station("Pickup", "Meadow End", -115).station("FinalDrop", "Market Square", -30))
    # 2: straight up Church Road, over two junctions.
    L.append(Route(-60, -165, N).station("Pickup", "Market Square", -120).station("Drop", "Central Station", -30)
             .station("Final", "Harbour Road", 40))
    # 3: east along Market Street and over the canal bridge.
    L.append(Route(-60, -10, E).station("Pickup", "Central Station", 45).station("Drop", "Riverside", 100)
             .station("Final", "Library", 184))
    # 4: east along Main Avenue, then right into Quay Street.
    L.append(Route(30, -110, E).station("Pickup", "Riverside", -80).station("Pick_2", "Town Hall", -10)
             .station("Drop_2", "Harbour Road", 60).turn((120, 30), S).station("FinalDrop", "Park Lane", -10))
    # 5: south down Church Road (the barriers of its second half rise at the first pickup).
    L.append(Route(-60, 140, S).station("Pickup", "Town Hall", 75).station("Pick_2", "Harbour Road", -5)
             .station("Drop_2", "Library", -85).station("FinalDrop", "Hospital", -175))
    # 6: north up Station Road, left into North Road.
    L.append(Route(30, -100, N).station("Pickup", "Harbour Road", -15).station("Pick_2", "Library", 70)
             .turn((30, 120), W).station("Drop_2", "Old Bridge", -10).station("FinalDrop", "University", -100))
    # 7: north up Quay Street, then left into North Road.
    L.append(Route(120, -175, N).station("Pickup", "Library", -125).station("Pick_2", "Old Bridge", -35)
             .station("Pick_3", "Park Lane", 55).turn((120, 120), W).station("Drop_3", "Hospital", 80)
             .station("Drop_2", "Pine Ridge", 0).station("FinalDrop", "Mill Farm", -80))
    # 8: west along Main Avenue, right up Mill Street and on through the roundabout.
    r = Route(30, 10, W).station("Pickup", "Old Bridge", -20).station("Pick_2", "Park Lane", -100)
    r.turn((-150, 30), N).station("Pick_3", "Hospital", 70)
    # Round the ring with its island on the left, off at the north exit.
    r.through((-146.5, 103.0), (-138.5, 114.0), (-138.5, 126.0), (-146.5, 137.0), along=137.0)
    L.append(r.station("Drop_2", "University", 160).station("FinalDrop", "Pine Ridge", 186))
    # 9: south down Quay Street at dusk, then right along South Parade.
    L.append(Route(120, 140, S).station("Pickup", "Park Lane", 75).station("Pick_2", "Hospital", 0)
             .station("Pick_3", "University", -95).turn((120, -150), W).station("Drop_3", "Mill Farm", 75)
             .station("Drop_2", "Lakeside", -10).station("FinalDrop", "Quarry Lane", -100))
    # 10: out of the city along Main Avenue and on along the link road, at dusk.
    L.append(Route(30, 150, E).station("Pickup", "Hospital", 195).station("Pick_2", "University", 273.8)
             .station("Pick_3", "Mill Farm", 352.6).station("Drop_3", "Pine Ridge", 431.4)
             .station("Drop_2", "Hilltop", 510.2).station("FinalDrop", "Lakeside", 589.0))
    return L


def offroad_levels():
    T = TRACK_LANE
    L = []
    # 11: along the south track.
    L.append(Route(-150, 260, E, T).station("Pickup", "University", 312).station("FinalDrop", "Mill Farm", 385))
    # 12: north on the middle track through the ford.
    L.append(Route(300, -115, N, T).station("Pickup", "Mill Farm", -55).station("Drop", "Pine Ridge", 25)
             .station("Final", "Hilltop", 92))
    # 13: north on the east track through its ford and the mud.
    L.append(Route(450, -120, N, T).station("Pickup", "Pine Ridge", -75).station("Drop", "Quarry Lane", 5)
             .station("Final", "Orchard Gate", 85))
    # 14: west along the south track, through the mud.
    L.append(Route(-150, 520, W, T).station("Pickup", "Quarry Lane", 475).station("Pick_2", "Lakeside", 395)
             .station("Drop_2", "Hilltop", 315).station("FinalDrop", "Forest Lodge", 235))
    # 15: up the middle track past the fields into the hills.
    L.append(Route(300, 40, N, T).station("Pickup", "Lakeside", 85).station("Pick_2", "Hilltop", 118)
             .station("Drop_2", "Lakeside", 151).station("FinalDrop", "Mill Farm", 184))
    # 16: south on the east track over the hill and through the ford.
    L.append(Route(450, 60, S, T).station("Pickup", "Hilltop", 15).station("Pick_2", "Orchard Gate", -51.33)
             .station("Drop_2", "Hilltop", -117.67).station("FinalDrop", "Pine Ridge", -184))
    # 17: west along the north track, through its mud.
    L.append(Route(100, 560, W, T).station("Pickup", "Orchard Gate", 515).station("Pick_2", "Valley Cross", 438)
             .station("Drop_3", "Orchard Gate", 363).station("Drop_2", "Pine Ridge", 287)
             .station("FinalDrop", "Quarry Lane", 211))
    # 18: east along the north track through its mud, then right down the east track, through
    # the mud at the crossing and the ford to the turning space at its southern end.
    L.append(Route(100, 380, E, T).station("Pickup", "Valley Cross", 425).turn((450, 100), S, reach=12)
             .station("Pick_2", "Forest Lodge", 50).station("Pick_3", "Valley Cross", 5)
             .station("Drop_3", "Orchard Gate", -60).station("Drop_2", "Quarry Lane", -135)
             .station("FinalDrop", "Lakeside", -185))
    # 19: east along the hill track.
    L.append(Route(-30, 250, E, T).station("Pickup", "Forest Lodge", 312).station("Pick_2", "Windmill Hill", 353.8)
             .station("Pick_3", "Forest Lodge", 412.6).station("Drop_3", "Valley Cross", 471.4)
             .station("Drop_2", "Lakeside", 530.2).station("FinalDrop", "Hilltop", 589))
    # 20: west along the hill track, through its mud.
    L.append(Route(-30, 540, W, T).station("Pickup", "Windmill Hill", 495).station("Pick_2", "Meadow End", 437.2)
             .station("Pick_3", "Windmill Hill", 381.4).station("Drop_3", "Forest Lodge", 324.6)
             .station("Drop_2", "Hilltop", 267.8).station("FinalDrop", "Orchard Gate", 211))
    return L


def character_of(level, walker):
    """Odd levels seat their walkers on the door side, even ones across the aisle."""
    across = walker + len(CHARACTERS) // 2 + 1
    return walker if level % 2 == 1 or across >= len(CHARACTERS) else across


def main():
    routes = city_levels() + offroad_levels()
    starts, stations, plans = [], [], []
    for i, r in enumerate(routes):
        level = i + 1
        starts.append(r.start)
        stations.append({"stations": r.stations,
                         "walkers": [CHARACTERS[character_of(level, w)] for w in range(WALKERS[i])]})
        # The last two city levels run into the evening.
        plans.append(r.plan(dusk=level in (9, 10)))
    with open("assets/levels/LevelStarts.json", "w") as f:
        f.write('{\n  "starts": [\n' + ",\n".join("    " + json.dumps(s) for s in starts) + "\n  ]\n}\n")
    json.dump({"levels": stations}, open("assets/levels/Stations.json", "w"))
    json.dump({"levels": plans}, open("assets/levels/LevelPlans.json", "w"), indent=1)


if __name__ == "__main__":
    main()
