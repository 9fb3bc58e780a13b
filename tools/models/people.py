"""The passengers: seventeen people on one shared skeleton, each with Idle, Walk, SitDown,
Sitting and StandUp clips. One file per person, named after the walker object the game makes,
and beside it its far stand-in (`<name>_lod`): the same person built coarse on the same
skeleton, in one material with the colours in its vertices.

Run: blender -b --factory-startup -P tools/models/people.py -- <out dir>
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
import bpy  # noqa: E402

import kit  # noqa: E402
import parts  # noqa: E402
import rig  # noqa: E402

SKIN = {"light": (0.93, 0.76, 0.64), "fair": (0.98, 0.84, 0.74), "tan": (0.8, 0.6, 0.44),
        "brown": (0.55, 0.37, 0.25), "dark": (0.36, 0.24, 0.16)}
HAIR = {"black": (0.04, 0.035, 0.03), "brown": (0.25, 0.15, 0.08), "blonde": (0.85, 0.68, 0.35),
        "ginger": (0.62, 0.28, 0.1), "grey": (0.62, 0.62, 0.6), "white": (0.88, 0.88, 0.86)}


def person(name, height, build=1.0, female=False, skin="light", top=(0.5, 0.5, 0.5), bottom=(0.2, 0.2, 0.3),
           shoes=(0.08, 0.07, 0.07), legs="trousers", sleeves="long", hair="short", hair_colour="brown",
           extras=(), extra_colour=(0.1, 0.1, 0.12), stoop=0.0):
    return dict(name=name, height=height, build=build, female=female, skin=skin, top=top, bottom=bottom,
                shoes=shoes, legs=legs, sleeves=sleeves, hair=hair, hair_colour=hair_colour, extras=extras,
                extra_colour=extra_colour, stoop=stoop)


# The character table's walkers, in its order.
PEOPLE = [
    person("Model_M_Salesman_01", 1.8, top=(0.1, 0.13, 0.25), bottom=(0.1, 0.13, 0.25), hair="short",
           hair_colour="black", extras=("tie", "briefcase"), extra_colour=(0.6, 0.08, 0.08)),
    person("Security_officer_Male01", 1.86, build=1.12, skin="brown", top=(0.12, 0.15, 0.24),
           bottom=(0.08, 0.09, 0.14), hair="short", hair_colour="black", extras=("cap",),
           extra_colour=(0.06, 0.07, 0.12)),
    person("Civilian_Female02", 1.68, female=True, top=(0.2, 0.55, 0.35), bottom=(0.2, 0.3, 0.55),
           hair="long", hair_colour="brown", sleeves="short", extras=("handbag",), extra_colour=(0.45, 0.25, 0.12)),
    person("Female_Parabole_A", 1.64, female=True, skin="fair", top=(0.75, 0.12, 0.15), bottom=(0.75, 0.12, 0.15),
           legs="skirt", hair="bun", hair_colour="blonde", extras=("glasses",), shoes=(0.5, 0.08, 0.1)),
    person("Civilian_Male04", 1.76, skin="tan", top=(0.45, 0.47, 0.5), bottom=(0.08, 0.08, 0.1),
           hair="short", hair_colour="brown", extras=("cap", "backpack"), extra_colour=(0.7, 0.15, 0.1),
           shoes=(0.85, 0.85, 0.85)),
    person("Girl_Parabole_A", 1.25, female=True, top=(0.95, 0.5, 0.65), bottom=(0.5, 0.25, 0.6), legs="skirt",
           sleeves="short", hair="pigtails", hair_colour="ginger", extras=("backpack",),
           extra_colour=(0.2, 0.6, 0.8), shoes=(0.8, 0.2, 0.3)),
    person("Civilian_Male03", 1.72, build=1.22, skin="light", top=(0.45, 0.3, 0.18), bottom=(0.62, 0.55, 0.4),
           hair="fringe", hair_colour="grey", extras=("glasses",)),
    person("NewsReader", 1.78, skin="dark", top=(0.4, 0.42, 0.45), bottom=(0.4, 0.42, 0.45), hair="short",
           hair_colour="black", extras=("tie", "glasses"), extra_colour=(0.15, 0.3, 0.7)),
    person("Boy_Parabole_A", 1.3, top=(0.95, 0.8, 0.15), bottom=(0.2, 0.3, 0.6), legs="shorts", sleeves="short",
           hair="short", hair_colour="brown", extras=("cap",), extra_colour=(0.15, 0.35, 0.85),
           shoes=(0.9, 0.9, 0.9)),
    person("Civilian_Mother", 1.66, female=True, skin="tan", top=(0.45, 0.2, 0.5), bottom=(0.35, 0.35, 0.38),
           hair="bun", hair_colour="brown", extras=("handbag",), extra_colour=(0.1, 0.1, 0.1)),
    person("Civilian_Female01", 1.72, build=0.92, female=True, skin="dark", top=(0.92, 0.92, 0.9),
           bottom=(0.08, 0.08, 0.1), legs="skirt", sleeves="short", hair="long", hair_colour="black",
           extras=("hat",), extra_colour=(0.85, 0.75, 0.5)),
    person("Civilian_Father", 1.83, build=1.08, top=(0.2, 0.45, 0.25), bottom=(0.2, 0.28, 0.5), hair="short",
           hair_colour="brown", extras=("beard", "backpack"), extra_colour=(0.3, 0.3, 0.32)),
    person("Model_Girl", 1.36, female=True, skin="brown", top=(0.45, 0.7, 0.9), bottom=(0.45, 0.7, 0.9),
           legs="skirt", sleeves="short", hair="long", hair_colour="black", shoes=(0.95, 0.95, 0.95)),
    person("Civilian_Janitor", 1.74, build=1.15, skin="tan", top=(0.9, 0.45, 0.1), bottom=(0.9, 0.45, 0.1),
           hair="short", hair_colour="black", extras=("cap",), extra_colour=(0.4, 0.4, 0.42)),
    person("Male_Parabole_A", 1.7, skin="fair", top=(0.1, 0.6, 0.6), bottom=(0.75, 0.68, 0.5), legs="shorts",
           sleeves="short", hair="short", hair_colour="ginger", extras=("sunglasses",), shoes=(0.35, 0.2, 0.1)),
    person("Model_Boy", 1.16, top=(0.85, 0.15, 0.12), bottom=(0.15, 0.15, 0.2), legs="shorts", sleeves="short",
           hair="short", hair_colour="black", shoes=(0.2, 0.3, 0.7)),
    person("Civilian_Male01", 1.68, top=(0.7, 0.62, 0.45), bottom=(0.35, 0.25, 0.18), hair="fringe",
           hair_colour="white", extras=("flatcap",), extra_colour=(0.35, 0.3, 0.25), stoop=8.0),
]

SLOTS = ["Skin", "Top", "Bottom", "Shoes", "Hair", "Accessory", "Eyes"]
SKIN_I, TOP, BOTTOM, SHOES, HAIR_I, ACC, EYES = range(len(SLOTS))
WALK_PERIOD = 1.0   # seconds for two steps

# One step of the walk in four keys an eighth of the cycle apart: contact (heel strike in front,
# the other foot on its toes), loading (knee gives, foot flat; the other leg toes off), passing
# (the swing knee bent most) and reaching (the swing leg stretches for the next heel strike).
# Each key is (thigh, shin, foot) pitches for the stance leg and for the swing leg, chosen so the
# stance foot's ground point travels back evenly (no skating) and the hips' height follows from
# the legs (lowest at contact); then the arm swing and the pelvis's turn, tilt and sway.
WALK_KEYS = [
    dict(stance=(22, -3, -5), swing=(-18, -22, 18), arm=-16, turn=-5, tilt=0, sway=0.0),
    dict(stance=(16, -15, -1), swing=(-8, -46, 14), arm=-9, turn=-3, tilt=3, sway=0.6),
    dict(stance=(-2, -5, 7), swing=(22, -62, 24), arm=2, turn=0, tilt=4, sway=1.0),
    dict(stance=(-15, -3, 10), swing=(32, -26, 0), arm=12, turn=3, tilt=2, sway=0.7),
]
WALK_SWAY = 0.022  # metres the hips shift over the stance foot, for a 1.75 m person


def radii(p):
    h, b = p["height"] / 1.75, p["build"]
    child = p["height"] < 1.45
    r = {"Hips": (0.18 * (1.1 if p["female"] else 1.0), 0.13), "Spine": (0.16, 0.12),
         "Chest": (0.175 if p["female"] else 0.19, 0.13), "Neck": (0.055, 0.055), "Head": (0.06, 0.06)}
    for s in "LR":
        r.update({f"UpperArm.{s}": (0.058, 0.058), f"ForeArm.{s}": (0.048, 0.048), f"Hand.{s}": (0.042, 0.025),
                  f"HandTip.{s}": (0.032, 0.02), f"Thigh.{s}": (0.098, 0.1), f"Shin.{s}": (0.065, 0.07),
                  f"Foot.{s}": (0.05, 0.055), f"Toe.{s}": (0.05, 0.035)})
    scale = h * (1.15 if child else 1.0)  # children are stockier for their height
    out = {}
    for j, (x, y) in r.items():
        wide = b if j in ("Hips", "Spine", "Chest") or j.startswith(("Thigh", "UpperArm")) else 1.0 + 0.5 * (b - 1)
        out[j] = (x * scale * wide, y * scale * wide)
    return out


def region(p, points, centre):
    """The material a body face takes, from the bone nearest its centre."""
    best = min(((rig.segment_distance(centre, kit.g(*points[j]), kit.g(*points[rig.TAILS[j]])), j)
                for j in rig.JOINTS if j != "Root"))[1]
    y = centre.z  # Blender z is the game's height
    if best in ("Head", "Neck") or best.startswith("Hand"):
        return SKIN_I
    if best.startswith("ForeArm"):
        return TOP if p["sleeves"] == "long" else SKIN_I
    if best.startswith("Foot"):
        return SHOES
    if best.startswith("Shin"):
        if p["legs"] == "trousers":
            return BOTTOM
        return SHOES if y < 0.1 * p["height"] else SKIN_I
    if best.startswith("Thigh"):
        return BOTTOM if p["legs"] != "skirt" or y > 0.42 * p["height"] else SKIN_I
    if best == "Hips":
        return BOTTOM if y < 0.58 * p["height"] else TOP
    return TOP


def head_frame(points, p):
    hy, ty = points["Head"][1], points["HeadTop"][1]
    r = (ty - hy) * 0.55
    return (0.0, hy + r * 0.95, 0.01), r


def hair_cap(bm, centre, r, front_cut, back_cut, scale=1.07):
    """A cap of hair over the head's sphere, trimmed above the face and at the nape."""
    cap = rig.sphere_bm(r * scale, centre, scale=(1.0, 1.0, 1.05), segments=12, rings=8, mat_index=HAIR_I)
    cy, cz = centre[1], centre[2]
    drop = []
    for v in cap.verts:
        # game y is Blender z, game z is Blender -y
        y, z = v.co.z - cy, -v.co.y - cz
        limit = front_cut if z > 0 else back_cut
        t = max(0.0, z / (r * scale))
        if y < limit * r + t * (0.35 * r):
            drop.append(v)
    bmesh.ops.delete(cap, geom=drop, context="VERTS")
    kit.merge_bm(bm, cap)


def add_part(bm, build):
    """Appends the geometry a builder makes to bm; returns the new vertices' indices."""
    start = len(bm.verts)
    part = bmesh.new()
    build(part)
    kit.merge_bm(bm, part)
    return set(range(start, len(bm.verts)))


def dress(bm, points, p):
    """Head, eyes, hair and accessories; returns {bone: vertex indices} for the rigid parts."""
    centre, r = head_frame(points, p)
    rigid = {"Head": set(), "Chest": set(), "Hand.R": set(), "Hips": set()}
    head = rigid["Head"]
    head |= add_part(bm, lambda b: rig.sphere_bm(r, centre, scale=(0.9, 1.08, 1.0), segments=12, rings=8,
                                                 bm=b, mat_index=SKIN_I))
    for s in (-1, 1):
        head |= add_part(bm, lambda b, s=s: rig.sphere_bm(0.12 * r, (s * 0.36 * r, centre[1] + 0.1 * r,
                                                                    centre[2] + 0.88 * r),
                                                          segments=6, rings=4, bm=b, mat_index=EYES))
    head |= add_part(bm, lambda b: rig.sphere_bm(0.14 * r, (0, centre[1] - 0.1 * r, centre[2] + 0.98 * r),
                                                 segments=6, rings=4, bm=b, mat_index=SKIN_I))
    style = p["hair"]
    cy = centre[1]
    # a mouth, so a face reads as one from the kerb
    head |= add_part(bm, lambda b: kit.box_bm((0.34 * r, 0.07 * r, 0.08 * r),
                                              (0, cy - 0.42 * r, centre[2] + 0.88 * r), bm=b, mat_index=EYES))
    if style in ("short", "long", "bun", "pigtails"):
        head |= add_part(bm, lambda b: hair_cap(b, centre, r, 0.0, -0.75))
    if style == "fringe":  # thinning: round the back and sides only
        head |= add_part(bm, lambda b: hair_cap(b, centre, r, 0.9, -0.35, scale=1.04))
    if style == "long":
        head |= add_part(bm, lambda b: rig.sphere_bm(r * 0.95, (0, cy - 0.7 * r, centre[2] - 0.45 * r),
                                                     scale=(1.0, 1.5, 0.5), segments=10, rings=6, bm=b,
                                                     mat_index=HAIR_I))
    if style == "bun":
        head |= add_part(bm, lambda b: rig.sphere_bm(r * 0.42, (0, cy + 0.6 * r, centre[2] - 0.8 * r),
                                                     segments=8, rings=5, bm=b, mat_index=HAIR_I))
    if style == "pigtails":
        for s in (-1, 1):
            head |= add_part(bm, lambda b, s=s: rig.sphere_bm(r * 0.3, (s * 1.0 * r, cy - 0.3 * r,
                                                                        centre[2] - 0.3 * r),
                                                              scale=(0.8, 1.6, 0.8), segments=8, rings=5, bm=b,
                                                              mat_index=HAIR_I))
    for extra in p["extras"]:
        if extra == "cap" or extra == "flatcap":
            flat = extra == "flatcap"
            crown = [(0.0, 0), (0.0, r * 1.1), (r * (0.25 if flat else 0.45), r * (1.05 if flat else 0.95)),
                     (r * (0.35 if flat else 0.6), 0)]
            head |= add_part(bm, lambda b, crown=crown: parts.lathe_bm(crown, 12, axis="y",
                                                                       centre=(0, cy + 0.35 * r, centre[2] - 0.05 * r),
                                                                       bm=b, mat_index=ACC))
            head |= add_part(bm, lambda b: kit.box_bm((1.4 * r, 0.06 * r, 0.8 * r),
                                                      (0, cy + 0.38 * r, centre[2] + 1.2 * r), bm=b, mat_index=ACC))
        if extra == "hat":
            brim = [(0.0, 0), (0.0, r * 1.9), (0.06 * r, r * 1.9), (0.06 * r, r * 1.0), (0.7 * r, r * 0.9),
                    (0.75 * r, 0)]
            head |= add_part(bm, lambda b: parts.lathe_bm(brim, 16, axis="y", centre=(0, cy + 0.45 * r, centre[2]),
                                                          bm=b, mat_index=ACC))
        if extra in ("glasses", "sunglasses"):
            lens = EYES if extra == "sunglasses" else ACC
            for s in (-1, 1):
                head |= add_part(bm, lambda b, s=s: kit.box_bm((0.5 * r, 0.3 * r, 0.06 * r),
                                                               (s * 0.38 * r, cy + 0.1 * r, centre[2] + 1.0 * r),
                                                               bm=b, mat_index=lens))
            head |= add_part(bm, lambda b: kit.box_bm((0.3 * r, 0.06 * r, 0.06 * r),
                                                      (0, cy + 0.18 * r, centre[2] + 1.0 * r), bm=b, mat_index=EYES))
        if extra == "beard":
            head |= add_part(bm, lambda b: rig.sphere_bm(r * 0.75, (0, cy - 0.45 * r, centre[2] + 0.4 * r),
                                                         scale=(1.0, 0.7, 0.9), segments=10, rings=6, bm=b,
                                                         mat_index=HAIR_I))
        chest_y = points["Chest"][1]
        depth = radii(p)["Chest"][1]
        if extra == "tie":
            rigid["Chest"] |= add_part(bm, lambda b: kit.box_bm((0.06, 0.3 * p["height"] / 1.75, 0.02),
                                                                (0, chest_y + 0.02, depth + 0.005), bm=b,
                                                                mat_index=ACC))
        if extra == "backpack":
            s = p["height"] / 1.75
            rigid["Chest"] |= add_part(bm, lambda b: kit.box_bm((0.3 * s, 0.38 * s, 0.16 * s),
                                                                (0, chest_y, -depth - 0.07 * s), bm=b,
                                                                mat_index=ACC))
        hx, hy, hz = points["Hand.R"]
        if extra in ("briefcase", "handbag"):
            # carried along the outside of the forearm: beside the hip when standing, and
            # upright above the cushion at the person's side when the forearm rests on the lap,
            # clear of the seat, the seat in front and the thigh
            ex, ey, _ = points["ForeArm.R"]
            reach = radii(p)["ForeArm.R"][0]
            size = (0.07, 0.3, 0.22) if extra == "briefcase" else (0.07, 0.24, 0.18)
            rigid["ForeArm.R"] = add_part(bm, lambda b, size=size: kit.box_bm(
                size, ((ex + hx) / 2 + reach + size[0] / 2, (ey + hy) / 2, hz), bm=b,
                mat_index=EYES if extra == "briefcase" else ACC))
    return rigid


def materials(p):
    colours = [SKIN[p["skin"]], p["top"], p["bottom"], p["shoes"], HAIR[p["hair_colour"]], p["extra_colour"],
               (0.03, 0.03, 0.04)]
    rough = [0.6, 0.85, 0.85, 0.5, 0.7, 0.6, 0.2]
    return [kit.material(slot, colour, rough=r) for slot, colour, r in zip(SLOTS, colours, rough)]


def leg_length(points):
    return points["Thigh.L"][1] - points["Foot.L"][1]


def _turn(v, degrees):
    """A (height, forward) offset turned by a pitch: positive swings down toward forward."""
    a = math.radians(degrees)
    y, z = v
    return (z * math.sin(a) + y * math.cos(a), z * math.cos(a) - y * math.sin(a))


def sole(points, p, thigh, shin, foot):
    """Heel and toe (height, forward) of a leg posed by pitches, the hips unmoved."""
    def at(j):
        return (points[f"{j}.L"][1], points[f"{j}.L"][2])

    def plus(a, b, k=1.0):
        return (a[0] + k * b[0], a[1] + k * b[1])

    s = p["height"] / 1.75
    knee = plus(at("Thigh"), _turn(plus(at("Shin"), at("Thigh"), -1), thigh))
    ankle = plus(knee, _turn(plus(at("Foot"), at("Shin"), -1), thigh + shin))
    ends = [(0.0, at("Foot")[1] - 0.045 * s), (0.0, at("Toe")[1] + 0.03 * s)]
    return [plus(ankle, _turn(plus(e, at("Foot"), -1), thigh + shin + foot)) for e in ends]


def walk_key(t, key, lead, p, points, base):
    """A walk key with `lead` as the stance leg: its pose and the hips' offset, which sets the
    lower foot on the ground and shifts the pelvis over the stance foot."""
    other = "R" if lead == "L" else "L"
    side = -1 if lead == "L" else 1  # the character's left is -x
    feet = sole(points, p, *key["stance"]) + sole(points, p, *key["swing"])
    drop = min(y for y, _ in feet)
    shift = side * WALK_SWAY * p["height"] / 1.75 * key["sway"]
    turn, tilt = key["turn"] * -side, key["tilt"] * -side
    lean = math.degrees(math.atan2(shift, leg_length(points)))  # keeps both feet under the hips
    twist = -0.8 * turn  # the shoulders turn against the pelvis
    bones = dict(base)
    bones.update({
        "Hips": (0, turn, tilt), "Spine": (0, twist / 2 - turn, -0.6 * tilt),
        "Chest": (p["stoop"] + 3, twist / 2, -0.4 * tilt), "Neck": (-p["stoop"] * 0.6, -twist / 2, 0),
        "Head": (0, -twist / 2, 0),
        f"Thigh.{lead}": (key["stance"][0], 0, lean - tilt), f"Shin.{lead}": (key["stance"][1], 0, 0),
        f"Foot.{lead}": (key["stance"][2], 0, 0),
        f"Thigh.{other}": (key["swing"][0], 0, lean - tilt), f"Shin.{other}": (key["swing"][1], 0, 0),
        f"Foot.{other}": (key["swing"][2], 0, 0),
    })
    for s, swing in ((lead, key["arm"]), (other, -key["arm"])):
        bones[f"UpperArm.{s}"] = (swing, 0, 5 if s == "L" else -5)
        bones[f"ForeArm.{s}"] = (12 + max(0.0, swing), 0, 0)  # the elbow bends as the arm comes forward
    return (t, bones, (shift, -drop, 0.0))


def walk_stride(points, p):
    """Metres walked per cycle: at contact the front foot is one step ahead of the back one, and
    it travels that far back before the next contact."""
    contact = WALK_KEYS[0]
    return 2 * (sole(points, p, *contact["stance"])[1][1] - sole(points, p, *contact["swing"])[1][1])


def clips(arm, p, points):
    stoop = p["stoop"]
    base = {"Chest": (stoop, 0, 0), "Neck": (-stoop * 0.6, 0, 0)}
    for s in "LR":
        base[f"ForeArm.{s}"] = (8, 0, 0)

    def pose(**bones):
        merged = dict(base)
        for k, v in bones.items():
            merged[k.replace("_L", ".L").replace("_R", ".R")] = v
        return merged

    still = (0.0, 0.0, 0.0)
    rig.clip(arm, "Idle", [
        (0.0, pose(), still),
        (1.0, pose(Chest=(stoop + 2, 0, 0), Head=(-1, 4, 0), UpperArm_L=(2, 0, 1), UpperArm_R=(2, 0, -1)),
         (0.0, -0.004, 0.0)),
        (2.0, pose(), still),
    ])

    T = WALK_PERIOD
    keys = [walk_key(i * T / 8, WALK_KEYS[i % 4], "L" if i % 8 < 4 else "R", p, points, pose())
            for i in range(9)]
    rig.clip(arm, "Walk", keys)

    seat = rig.SEATED_HIPS
    hips = points["Hips"]
    seated_offset = (seat[0] - hips[0], seat[1] - hips[1], seat[2] - hips[2])
    seated = pose(**{"Thigh_L": (88, 0, -3), "Thigh_R": (88, 0, 3), "Shin_L": (-88, 0, 0), "Shin_R": (-88, 0, 0),
                     "Foot_L": (0, 0, 0), "Foot_R": (0, 0, 0), "UpperArm_L": (8, 0, 10), "UpperArm_R": (8, 0, -10),
                     "ForeArm_L": (70, 0, 0), "ForeArm_R": (70, 0, 0), "Chest": (stoop - 4, 0, 0)})
    crouch = pose(**{"Thigh_L": (60, 0, -3), "Thigh_R": (60, 0, 3), "Shin_L": (-75, 0, 0), "Shin_R": (-75, 0, 0),
                     "Foot_L": (15, 0, 0), "Foot_R": (15, 0, 0), "Spine": (20, 0, 0), "Chest": (stoop + 15, 0, 0),
                     "UpperArm_L": (30, 0, 10), "UpperArm_R": (30, 0, -10), "ForeArm_L": (30, 0, 0),
                     "ForeArm_R": (30, 0, 0)})
    half = tuple(v * 0.6 for v in seated_offset)
    rig.clip(arm, "SitDown", [(0.0, pose(), still), (0.55, crouch, half), (1.1, seated, seated_offset)])
    rig.clip(arm, "Sitting", [
        (0.0, seated, seated_offset),
        (1.5, {**seated, "Chest": (stoop - 2, 0, 0), "Head": (3, -10, 0)}, seated_offset),
        (3.0, seated, seated_offset),
    ])
    rig.clip(arm, "StandUp", [(0.0, seated, seated_offset), (0.55, crouch, half), (1.1, pose(), still)])
    return walk_stride(points, p)


def make_body(p, points, arm):
    body = rig.stick_body(p["name"] + " Body", points, radii(p))
    bm = bmesh.new()
    bm.from_mesh(body.data)
    bm.faces.ensure_lookup_table()
    for f in bm.faces:
        f.material_index = region(p, points, f.calc_center_median())
    if p["legs"] == "skirt":
        h = p["height"]
        hip_r = radii(p)["Hips"][0]
        skirt = [(0.57 * h, 0), (0.57 * h, hip_r * 0.95), (0.33 * h, hip_r * 1.45), (0.33 * h, 0)]
        add_part(bm, lambda b: parts.lathe_bm(skirt, 7 if rig.coarse else 14, axis="y", bm=b, mat_index=BOTTOM))
    rigid = dress(bm, points, p)
    for m in materials(p):
        body.data.materials.append(m)
    bm.to_mesh(body.data)
    bm.free()
    kit.smooth(body, 70)
    rig.weigh(body, arm, rigid)
    kit.ambient_occlusion([body], ground=0.0, reach=p["height"] * 0.6)
    return body


def build(p, out):
    kit.reset()
    points = rig.layout(p["height"], p["build"], p["female"])
    arm = rig.armature(p["name"], points)
    body = make_body(p, points, arm)
    stride = clips(arm, p, points)
    tris = kit.triangles([body])
    os.makedirs(os.path.join(out, "people"), exist_ok=True)
    kit.export(os.path.join(out, "people", p["name"] + ".glb"), animations=True)
    print(f"{p['name']}: {tris} triangles")
    # The far stand-in: the same person built coarser on the same skeleton (no clips: the
    # game poses it with the person's own joints).
    far_path = os.path.join(out, "people", p["name"] + "_lod.glb")
    full = body.data
    bpy.data.objects.remove(body)
    bpy.data.meshes.remove(full)
    rig.coarse = True
    far_colours(make_body(p, points, arm))
    rig.coarse = False
    kit.export(far_path)
    far_tris = kit.exported_triangles(far_path)
    print(f"{p['name']}_lod: {far_tris} triangles")
    far = {"name": p["name"] + "_lod", "file": f"people/{p['name']}_lod.glb",
           "purpose": "the passenger far away, on the same skeleton", "triangles": far_tris, "budget": 1000,
           "nodes": {"root": [p["name"]], "body": [p["name"] + " Body"]}, "animations": []}
    return [{
        "name": p["name"],
        "file": f"people/{p['name']}.glb",
        "purpose": "a passenger: walks to the bus, sits, stands up and leaves",
        "triangles": tris,
        "budget": 3000,
        "height": p["height"],
        "nodes": {"root": [p["name"]], "body": [p["name"] + " Body"], "joints": rig.JOINTS},
        "animations": [
            {"name": "Idle", "loop": True, "seconds": 2.0},
            {"name": "Walk", "loop": True, "seconds": WALK_PERIOD, "strideMetres": round(stride, 3)},
            {"name": "SitDown", "loop": False, "seconds": 1.1},
            {"name": "Sitting", "loop": True, "seconds": 3.0},
            {"name": "StandUp", "loop": False, "seconds": 1.1},
        ],
        "notes": ("Origin at the feet, facing +z. Walk is in place: move the person strideMetres per "
                  "cycle (scale the clip's speed to the walking speed). Sitting puts the pelvis 0.47 m up "
                  "and 0.4 m behind the origin: place the person at a bus seat node."),
    }, far]


def far_colours(body):
    """One material for the whole person: each face's colour goes into its vertices' colours
    with the baked shade, the vertices split where two colours meet."""
    mesh = body.data
    colours = [m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value[:3] for m in mesh.materials]
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.split_edges(bm, edges=[e for e in bm.edges if len({f.material_index for f in e.link_faces}) > 1])
    bm.to_mesh(mesh)
    bm.free()
    # after the split every vertex lies in one colour's faces
    paint = [None] * len(mesh.vertices)
    for poly in mesh.polygons:
        for v in poly.vertices:
            paint[v] = colours[poly.material_index]
        poly.material_index = 0
    shade = mesh.color_attributes["AO"]
    for v, c in enumerate(paint):
        ao = shade.data[v].color
        shade.data[v].color = (ao[0] * c[0], ao[1] * c[1], ao[2] * c[2], 1.0)
    mesh.materials.clear()
    mesh.materials.append(kit.material("Person", (1.0, 1.0, 1.0), rough=0.7))


out = kit.out_dir()
only = set(sys.argv[sys.argv.index("--") + 2:]) if "--" in sys.argv else set()
entries = [e for p in PEOPLE if not only or p["name"] in only for e in build(p, out)]
if not only:
    kit.write_manifest(out, "people", entries)
