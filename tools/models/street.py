"""Street furniture and plants: bus shelter, bus-stop sign, street light, bench, traffic light,
two trees, bush, rock and a fence segment. One file each, origin at the base.

Run: blender -b --factory-startup -P tools/models/street.py -- <out dir>
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
import bpy  # noqa: E402
import numpy as np  # noqa: E402
from mathutils import Matrix  # noqa: E402

import kit  # noqa: E402
import parts  # noqa: E402
import textures  # noqa: E402


def metal(name="Metal Grey", colour=(0.32, 0.34, 0.36)):
    return kit.material(name, colour, rough=0.45, metal=0.8)


def lump_shape(seed, bumps):
    """A lump's seeded noise: its radius along a unit direction, as a share of its mean radius."""
    rng = np.random.default_rng(seed)
    phases = rng.random((3, 3)) * 6.28

    def along(d):
        n = sum(math.sin(3.1 * (i + 1) * d[i % 3] + phases[i][0]) * math.cos(2.3 * (i + 1) * d[(i + 1) % 3]
                                                                              + phases[i][1]) for i in range(3))
        return 1.0 + bumps * n / 3.0

    return along


def blob_bm(radius, centre, seed, scale=(1, 1, 1), bumps=0.18, subdivisions=3, bm=None, mat_index=0):
    """A lumpy sphere (canopies, bushes, rocks): an icosphere pushed in and out by seeded noise."""
    bm = bm or bmesh.new()
    verts = bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=1.0)["verts"]
    shape = lump_shape(seed, bumps)
    c = kit.g(*centre)
    sx, sy, sz = scale
    for v in verts:
        d = v.co.normalized()
        r = radius * shape(d)
        v.co = c + type(d)((d.x * r * sx, d.y * r * sz, d.z * r * sy))
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = mat_index
        f.smooth = True
    return bm


def lumps_bm(lumps, seed, subdivisions, scale=(1, 1, 1), bumps=0.18):
    """Overlapping lumps (x, y, z, radius) as one mesh, without the faces one lump buries in
    another: a face goes when its three corners lie inside another lump, short of its surface
    by twice the sag of its facets (so the flat faces between its corners still cover them)."""
    sx, sy, sz = scale
    edge = 1.107 / 2 ** (subdivisions - 1)  # an icosphere's edge, in radians of its sphere
    margin = 1.0 - 2.0 * (1.0 - math.cos(edge / 2.0))
    shapes = [(kit.g(x, y, z), r, lump_shape(seed + i, bumps)) for i, (x, y, z, r) in enumerate(lumps)]

    def buried(co, own):
        for k, (c, r, shape) in enumerate(shapes):
            d = co - c
            u = type(d)((d.x / sx, d.y / sz, d.z / sy))
            if k != own and u.length < r * margin * shape(u.normalized()):
                return True
        return False

    bm = bmesh.new()
    for i, (x, y, z, r) in enumerate(lumps):
        blob = blob_bm(r, (x, y, z), seed=seed + i, scale=scale, bumps=bumps, subdivisions=subdivisions)
        hidden = [f for f in blob.faces if all(buried(v.co, i) for v in f.verts)]
        bmesh.ops.delete(blob, geom=hidden, context="FACES_ONLY")
        bmesh.ops.delete(blob, geom=[v for v in blob.verts if not v.link_faces], context="VERTS")
        kit.merge_bm(bm, blob)
    return bm


def finish(name, folder, purpose, nodes, budget):
    meshes = [o for o in bpy.data.objects if o.type == "MESH"]
    kit.apply_modifiers(meshes)
    kit.ambient_occlusion(meshes, ground=0.0, reach=1.5)
    tris = kit.triangles(meshes)
    kit.export(os.path.join(folder, "street", name + ".glb"))
    print(f"{name}: {tris} triangles")
    return {"name": name, "file": f"street/{name}.glb", "purpose": purpose, "triangles": tris, "budget": budget,
            "nodes": {"named": nodes}, "animations": []}


def bus_shelter():
    root = kit.empty("Bus Shelter")
    frame = metal("Shelter Frame", (0.2, 0.32, 0.3))
    glass = kit.material("Shelter Glass", (0.6, 0.7, 0.75), rough=0.05, alpha=0.3)
    roof_mat = kit.material("Shelter Roof", (0.85, 0.86, 0.86), rough=0.4)
    wood = kit.material("Bench Wood", (0.55, 0.36, 0.2), rough=0.7)
    posts = bmesh.new()
    for x in (-1.9, 1.9):
        for z in (-0.7, 0.6):
            kit.box_bm((0.08, 2.5, 0.08), (x, 1.25, z), bm=posts)
    kit.box_bm((3.9, 0.08, 0.08), (0, 2.45, -0.7), bm=posts)
    kit.box_bm((3.9, 0.08, 0.08), (0, 0.15, -0.7), bm=posts)
    kit.mesh_object("Frame", posts, [frame], parent=root)
    kit.box("Roof", (4.2, 0.1, 1.8), (0, 2.58, -0.05), roof_mat, bevel=0.04, parent=root)
    panes = bmesh.new()
    kit.box_bm((3.75, 2.2, 0.02), (0, 1.3, -0.7), bm=panes)
    for x in (-1.9, 1.9):
        kit.box_bm((0.02, 2.2, 1.2), (x, 1.3, -0.1), bm=panes)
    kit.mesh_object("Panes", panes, [glass], parent=root)
    # the advertising panel at one end, lit from within
    ad = kit.material("Advert", (0.95, 0.8, 0.3), rough=0.3, emission=(0.3, 0.25, 0.1))
    kit.box("Advert", (0.06, 1.6, 1.1), (1.95, 1.3, -0.1), ad, parent=root)
    bench = bmesh.new()
    kit.box_bm((3.0, 0.05, 0.4), (0, 0.48, -0.45), bm=bench)
    kit.box_bm((3.0, 0.35, 0.04), (0, 0.72, -0.64), bm=bench)
    kit.mesh_object("Shelter Bench", bench, [wood], parent=root)
    kit.box("Shelter Bench Legs", (2.6, 0.45, 0.05), (0, 0.23, -0.45), frame, parent=root)
    bus_stop_sign(root, (2.4, 0, 0.55))
    return finish("bus_shelter", out, "a bus shelter with its stop sign, for stations", ["Bus Shelter", "Stop Sign"],
                  2500)


def bus_stop_sign(parent, at):
    node = kit.empty("Stop Sign", at, parent=parent)
    pole = kit.mesh_object("Stop Sign Pole", kit.cylinder_bm(0.04, 2.6, sides=10, axis="y", centre=(0, 1.3, 0)),
                           [metal()], parent=node)
    kit.smooth(pole, 60)
    plate = kit.image("Stop Plate", textures.dot_matrix("BUS", 3, lit=(1, 1, 1), dark=(0.05, 0.3, 0.15), dot=4))
    face = kit.material("Stop Plate", (1, 1, 1), rough=0.4, texture=plate, clamp=True)
    disc = parts.lathe_bm([(0.04, 0), (0.04, 0.3), (0.08, 0.3), (0.08, 0)], 20, axis="z", centre=(0, 2.35, 0))
    # the lettering across the middle of the disc, readable from both faces (0.5 m by 0.25 m)
    uv = disc.loops.layers.uv.active
    for f in disc.faces:
        for loop in f.loops:
            co = loop.vert.co
            front = co.y < -0.06  # Blender -y is the game's forward
            loop[uv].uv = (0.5 + co.x / 0.5 * (1 if front else -1), 0.5 + (co.z - 2.35) / 0.25)
    kit.mesh_object("Stop Plate", disc, [face], parent=node)
    return node


def street_light():
    root = kit.empty("Street Light")
    grey = metal()
    pole = parts.lathe_bm([(0, 0), (0, 0.12), (0.6, 0.1), (6.0, 0.06), (6.0, 0)], 12, axis="y")
    p = kit.mesh_object("Pole", pole, [grey], parent=root)
    kit.smooth(p, 60)
    arm = kit.box("Arm", (0.08, 0.08, 1.4), (0, 6.0, 0.65), grey, parent=root)
    arm.rotation_euler.x = math.radians(-8)
    head = kit.box("Lamp Housing", (0.35, 0.14, 0.7), (0, 6.1, 1.4), grey, bevel=0.05, parent=root)
    kit.smooth(head, 40)
    lens = kit.material("Lamp Street", (0.95, 0.9, 0.75), rough=0.2, emission=(0, 0, 0))
    kit.box("Lamp", (0.28, 0.03, 0.6), (0, 6.02, 1.4), lens, parent=root)
    return finish("street_light", out, "a street light; the 'Lamp' node is its lens (emission off until lit)",
                  ["Street Light", "Lamp"], 800)


def bench():
    root = kit.empty("Bench")
    wood = kit.material("Bench Wood", (0.55, 0.36, 0.2), rough=0.7)
    iron = metal("Bench Iron", (0.1, 0.12, 0.12))
    slats = bmesh.new()
    for i in range(3):
        kit.box_bm((1.8, 0.04, 0.12), (0, 0.45, -0.16 + 0.15 * i), bm=slats)
    for i in range(2):
        kit.box_bm((1.8, 0.12, 0.035), (0, 0.62 + 0.16 * i, -0.26 - 0.03 * i), bm=slats)
    s = kit.mesh_object("Slats", slats, [wood], parent=root)
    kit.bevel_mod(s, 0.012, 1)
    legs = bmesh.new()
    for x in (-0.75, 0.75):
        kit.box_bm((0.05, 0.45, 0.05), (x, 0.225, 0.12), bm=legs)
        kit.box_bm((0.05, 0.9, 0.05), (x, 0.45, -0.24), bm=legs)
        kit.box_bm((0.05, 0.05, 0.45), (x, 0.42, -0.04), bm=legs)
    kit.mesh_object("Legs", legs, [iron], parent=root)
    return finish("bench", out, "a park bench", ["Bench"], 600)


def traffic_light():
    root = kit.empty("Traffic Light")
    grey = metal("Signal Grey", (0.18, 0.19, 0.2))
    pole = kit.mesh_object("Pole", kit.cylinder_bm(0.07, 3.0, sides=12, axis="y", centre=(0, 1.5, 0)), [grey],
                           parent=root)
    kit.smooth(pole, 60)
    housing = kit.box("Housing", (0.36, 1.0, 0.28), (0, 3.3, 0.1), grey, bevel=0.05, parent=root)
    kit.smooth(housing, 40)
    kit.box("Backboard", (0.6, 1.2, 0.03), (0, 3.3, -0.06), kit.material("Backboard", (0.05, 0.05, 0.05)),
            bevel=0.02, parent=root)
    lamps = []
    for i, (name, colour) in enumerate((("Lamp Red", (0.5, 0.04, 0.03)), ("Lamp Amber", (0.55, 0.32, 0.03)),
                                        ("Lamp Green", (0.03, 0.4, 0.15)))):
        y = 3.62 - 0.31 * i
        lens = kit.material(name, colour, rough=0.1, emission=(0, 0, 0))
        bm = parts.lathe_bm([(0.0, 0), (0.0, 0.11), (0.03, 0.1), (0.04, 0)], 14, axis="z")
        lamp = kit.mesh_object(name, bm, [lens], at=(0, y, 0.24), parent=root)
        kit.smooth(lamp, 60)
        visor = parts.lathe_bm([(0.0, 0.13), (0.14, 0.13), (0.14, 0.12), (0.0, 0.12)], 14, axis="z")
        kit.mesh_object(name + " Visor", visor, [grey], at=(0, y, 0.24), parent=root)
        lamps.append(name)
    return finish("traffic_light", out, "a traffic light; each lamp node has its own lens material (emission "
                  "off until lit)", ["Traffic Light"] + lamps, 1500)


BROADLEAF_BLOBS = ((0, 4.6, 0, 1.8), (1.1, 4.0, 0.4, 1.2), (-1.0, 4.2, -0.5, 1.3), (0.2, 5.6, -0.2, 1.2),
                   (-0.3, 3.8, 1.0, 1.1))


def collapse(obj, ratio):
    """A far stand-in's mesh collapsed to `ratio` of its triangles (1: as it is)."""
    if ratio < 1.0:
        obj.modifiers.new("Far", "DECIMATE").ratio = ratio
    return obj


def broadleaf_tree(subdivisions=3, trunk=((-0.4, 0.27), (0.3, 0.2), (2.4, 0.15), (3.4, 0.1)), trunk_sides=10,
                   far=1.0, name="tree_broadleaf", purpose="a broadleaf tree about 7 m tall", budget=1500):
    """The trunk is an open tube from under the ground up into the crown, so neither end can
    show; the crown is its lumps without the faces they bury in each other."""
    root = kit.empty("Broadleaf Tree")
    bark = kit.material("Bark", (1, 1, 1), rough=0.9, texture=kit.image("Bark", textures.bark()))
    leaves = kit.material("Leaves", (0.2, 0.42, 0.14), rough=0.8)
    t = kit.mesh_object("Trunk", parts.lathe_bm(trunk, trunk_sides, axis="y", u_repeat=2.0, closed=False), [bark],
                        parent=root)
    kit.smooth(t, 60)
    c = collapse(kit.mesh_object("Crown", lumps_bm(BROADLEAF_BLOBS, 100, subdivisions), [leaves], parent=root), far)
    c.data.use_auto_smooth = False
    return finish(name, out, purpose, ["Broadleaf Tree", "Trunk", "Crown"], budget)


def broadleaf_tree_lod():
    """The broadleaf tree seen from afar: the same crown in coarser lumps, collapsed to half, on
    a plain trunk."""
    return broadleaf_tree(2, ((-0.4, 0.27), (3.4, 0.12)), 5, 0.5, "tree_broadleaf_lod",
                          "the broadleaf tree's far stand-in", 200)


CONIFER_TIERS = ((1.2, 3.6, 1.9), (2.6, 5.0, 1.5), (4.0, 6.2, 1.1), (5.3, 7.4, 0.7))


def conifer_tree(sides=12, trunk_sides=8, name="tree_conifer", purpose="a conifer about 7.5 m tall", budget=1500):
    """The trunk stops inside the lowest tier: above that the tiers hide it."""
    root = kit.empty("Conifer Tree")
    bark = kit.material("Bark", (1, 1, 1), rough=0.9, texture=kit.image("Bark", textures.bark()))
    needles = kit.material("Needles", (0.1, 0.28, 0.14), rough=0.85)
    trunk = parts.lathe_bm([(-0.4, 0.21), (1.6, 0.14)], trunk_sides, axis="y", u_repeat=2.0, closed=False)
    t = kit.mesh_object("Trunk", trunk, [bark], parent=root)
    kit.smooth(t, 60)
    crown = bmesh.new()
    for y0, y1, r in CONIFER_TIERS:
        cone = [(y0, 0), (y0, r), (y0 + 0.25, r * 0.92), (y1, 0)]
        parts.lathe_bm(cone, sides, axis="y", bm=crown)
    rng = np.random.default_rng(7)
    for v in crown.verts:  # ragged edges so the tiers do not look turned
        if v.co.xy.length > 0.3:
            v.co.x *= 0.9 + 0.2 * rng.random()
            v.co.y *= 0.9 + 0.2 * rng.random()
    parts.finish_normals(crown)
    c = kit.mesh_object("Crown", crown, [needles], parent=root)
    kit.smooth(c, 50)
    return finish(name, out, purpose, ["Conifer Tree", "Trunk", "Crown"], budget)


def conifer_tree_lod():
    """The conifer seen from afar: its tiers turned with half the sides."""
    return conifer_tree(6, 4, "tree_conifer_lod", "the conifer's far stand-in", 300)


BUSH_BLOBS = ((0, 0.5, 0, 0.7), (0.5, 0.4, 0.2, 0.5), (-0.45, 0.4, -0.1, 0.55), (0.1, 0.8, -0.2, 0.45))


def bush(subdivisions=3, far=1.0, name="bush", purpose="a bush about 1.2 m tall", budget=1000):
    root = kit.empty("Bush")
    leaves = kit.material("Leaves", (0.22, 0.4, 0.13), rough=0.8)
    collapse(kit.mesh_object("Leaves", lumps_bm(BUSH_BLOBS, 200, subdivisions, scale=(1, 0.8, 1)), [leaves],
                             parent=root), far)
    return finish(name, out, purpose, ["Bush", "Leaves"], budget)


def bush_lod():
    """The bush seen from afar: the same lumps, coarser and collapsed to half."""
    return bush(2, 0.5, "bush_lod", "the bush's far stand-in", 150)


def rock(subdivisions=3, name="rock", purpose="a boulder about 2 m across, sunk a little into the ground",
         budget=800):
    root = kit.empty("Rock")
    stone = kit.material("Stone", (0.45, 0.44, 0.42), rough=0.9)
    bm = blob_bm(0.8, (0, 0.35, 0), seed=300, bumps=0.35, subdivisions=subdivisions, scale=(1.3, 0.7, 1.0))
    for f in bm.faces:
        f.smooth = False  # faceted reads as stone
    kit.mesh_object("Stone", bm, [stone], parent=root)
    return finish(name, out, purpose, ["Rock"], budget)


def rock_lod():
    """The boulder seen from afar: the same bumps over fewer, larger facets."""
    return rock(2, "rock_lod", "the boulder's far stand-in", 100)


def fence_frame(bm):
    """A fence segment's two posts and two rails, the same near and far."""
    for x in (-1.0, 1.0):
        kit.box_bm((0.1, 1.1, 0.1), (x, 0.55, 0), bm=bm)
    for y in (0.35, 0.85):
        kit.box_bm((2.1, 0.12, 0.04), (0, y, 0.06), bm=bm)


def fence():
    """Plain boxes: a centimetre's bevel on a board is under a pixel from the road, and a
    village's gardens are fenced with hundreds of these."""
    root = kit.empty("Fence")
    wood = kit.material("Fence Wood", (0.5, 0.38, 0.25), rough=0.85)
    bm = bmesh.new()
    fence_frame(bm)
    for i in range(9):
        kit.box_bm((0.09, 0.95, 0.025), (-0.8 + 0.2 * i, 0.5, 0.095), bm=bm)
    kit.mesh_object("Boards", bm, [wood], parent=root)
    return finish("fence", out, "a 2 m fence segment along x, posts at both ends: place end to end",
                  ["Fence"], 200)


def fence_lod():
    """The fence's far stand-in: the same posts, rails and boards unbevelled, each board only
    its two broad faces (their edges are under a pixel from where it shows)."""
    root = kit.empty("Fence")
    wood = kit.material("Fence Wood", (0.5, 0.38, 0.25), rough=0.85)
    bm = bmesh.new()
    fence_frame(bm)
    boards = bmesh.new()
    for i in range(9):
        kit.box_bm((0.09, 0.95, 0.025), (-0.8 + 0.2 * i, 0.5, 0.095), bm=boards)
    boards.normal_update()
    facing = kit.g(0, 0, 1).normalized()
    bmesh.ops.delete(boards, geom=[f for f in boards.faces if abs(f.normal.dot(facing)) < 0.9], context="FACES")
    kit.merge_bm(bm, boards)
    kit.mesh_object("Boards", bm, [wood], parent=root)
    return finish("fence_lod", out, "the fence's far stand-in", ["Fence", "Boards"], 120)


out = kit.out_dir()
os.makedirs(os.path.join(out, "street"), exist_ok=True)
entries = []
for build in (bus_shelter, street_light, bench, traffic_light, broadleaf_tree, broadleaf_tree_lod, conifer_tree,
              conifer_tree_lod, bush, bush_lod, rock, rock_lod, fence, fence_lod):
    kit.reset()
    entries.append(build())
kit.write_manifest(out, "street", entries)
