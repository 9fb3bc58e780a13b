"""Traffic and farm vehicles for the other road users: a car, a van, a truck and a combine
harvester, each with one "Paint" material the game tints, named wheels and lamps; and a crop
plant for fields. Vehicles face +z with the origin on the ground midway between the axles.

Run: blender -b --factory-startup -P tools/models/traffic.py -- <out dir>
"""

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


def materials(paint):
    tread = kit.image("Tyre Tread", textures.tread())
    return {
        "paint": kit.material("Paint", paint, rough=0.3),
        "glass": kit.material("Glass", (0.06, 0.08, 0.1), rough=0.05, metal=0.5),
        "trim": kit.material("Trim", (0.05, 0.05, 0.055), rough=0.5),
        "tyre": kit.material("Tyre", (0.1, 0.1, 0.1), rough=0.9, texture=tread),
        "rim": kit.material("Rim", (0.7, 0.71, 0.73), rough=0.3, metal=1.0),
        "hub": kit.material("Hub", (0.25, 0.25, 0.27), rough=0.4, metal=1.0),
        "head": kit.material("Lamp Head", (0.9, 0.92, 0.95), rough=0.1, emission=(0, 0, 0)),
        "brake": kit.material("Lamp Brake", (0.5, 0.03, 0.03), rough=0.1, emission=(0, 0, 0)),
        "indicator": kit.material("Lamp Indicator", (0.7, 0.38, 0.04), rough=0.1, emission=(0, 0, 0)),
        "metal": kit.material("Metal", (0.45, 0.46, 0.48), rough=0.5, metal=0.8),
    }


def shell(name, m, size, centre, parent, bevel, arches=(), arch_radius=0.0):
    """A bevelled paint block, with wheel arches cut through it at the axles given."""
    obj = kit.box(name, size, centre, m["paint"], parent=parent)
    kit.bevel_mod(obj, bevel, 3)
    kit.apply_modifiers([obj])
    if arches:
        parts.cut(obj, [kit.cylinder_bm(arch_radius, size[0] + 0.4, sides=24, axis="x",
                                        centre=(0, arch_radius * 0.8 - centre[1], z - centre[2])) for z in arches])
    kit.smooth(obj, 35)
    return obj


def glasshouse(name, m, size, centre, parent, bevel):
    """A cabin of dark glass with a painted roof on top."""
    w, h, ln = size
    g = kit.box(name, size, centre, m["glass"], bevel=bevel, segments=2, parent=parent)
    kit.smooth(g, 35)
    roof = kit.box(name + " Roof", (w + 0.02, 0.06, ln * 0.9), (centre[0], centre[1] + h / 2, centre[2]),
                   m["paint"], bevel=0.03, parent=parent)
    kit.smooth(roof, 35)


def running_gear(m, root, axles, track, radius, width=0.22, duals=()):
    """Wheels named by place: axles are (label, z); `duals` labels get inner twins."""
    names = []
    for label, z in axles:
        for side, s in (("Left", -1), ("Right", 1)):
            name = f"Wheel {label} {side}"
            parts.wheel(name, s, [m["tyre"], m["rim"], m["hub"]], root, (s * track, radius, z), radius=radius,
                        width=width, sides=18)
            names.append(name)
            if label in duals:
                inner = name + " Inner"
                parts.wheel(inner, s, [m["tyre"], m["rim"], m["hub"]], root, (s * (track - width - 0.02), radius, z),
                            radius=radius, width=width, rim=False, sides=18)
                names.append(inner)
    return names


def lamps(m, root, front, rear, half_width, head_y, rear_y, size=(0.28, 0.12)):
    names = []
    for side, s in (("Left", -1), ("Right", 1)):
        for name, mat, at, dims in ((f"Head Lamp {side}", "head", (s * (half_width - 0.25), head_y, front), size),
                                    (f"Indicator Front {side}", "indicator", (s * (half_width - 0.07), head_y, front),
                                     (0.08, size[1])),
                                    (f"Brake Lamp {side}", "brake", (s * (half_width - 0.15), rear_y, rear),
                                     (0.2, size[1])),
                                    (f"Indicator Rear {side}", "indicator",
                                     (s * (half_width - 0.15), rear_y - size[1] - 0.02, rear), (0.2, 0.08))):
            lamp = kit.box(name, (*dims, 0.04), at, m[mat], bevel=0.015, parent=root)
            kit.smooth(lamp, 35)
            names.append(name)
    return names


def bumpers(m, root, front, rear, width, y):
    for name, z in (("Front Bumper", front), ("Rear Bumper", rear)):
        b = kit.box(name, (width, 0.18, 0.14), (0, y, z), m["trim"], bevel=0.05, parent=root)
        kit.smooth(b, 35)


def car(m):
    root = kit.empty("Car")
    shell("Body", m, (1.78, 0.62, 4.3), (0, 0.62, 0.05), root, 0.16, arches=(1.3, -1.3), arch_radius=0.36)
    glasshouse("Cabin", m, (1.5, 0.56, 2.1), (0, 1.2, -0.25), root, 0.2)
    bumpers(m, root, 2.22, -2.12, 1.8, 0.42)
    kit.box("Grille", (0.9, 0.16, 0.03), (0, 0.7, 2.2), m["trim"], parent=root)
    wheels = running_gear(m, root, (("Front", 1.3), ("Rear", -1.3)), 0.76, 0.31, width=0.2)
    lamp_names = lamps(m, root, 2.19, -2.09, 0.89, 0.78, 0.82)
    return root, wheels + lamp_names


def van(m):
    root = kit.empty("Van")
    shell("Body", m, (1.98, 1.95, 5.2), (0, 1.33, -0.15), root, 0.14, arches=(1.65, -1.65), arch_radius=0.4)
    # the windscreen and cab side windows let into the body's front
    glass = bmesh.new()
    kit.box_bm((1.78, 0.75, 0.03), (0, 1.75, 2.46), bm=glass)
    for s in (-1, 1):
        kit.box_bm((0.03, 0.6, 0.9), (s * 0.995, 1.8, 1.75), bm=glass)
    kit.mesh_object("Windows", glass, [m["glass"]], parent=root)
    bumpers(m, root, 2.5, -2.78, 2.0, 0.45)
    kit.box("Grille", (1.1, 0.25, 0.03), (0, 0.85, 2.46), m["trim"], parent=root)
    wheels = running_gear(m, root, (("Front", 1.65), ("Rear", -1.65)), 0.84, 0.36, width=0.22)
    lamp_names = lamps(m, root, 2.47, -2.76, 0.99, 1.05, 1.05)
    return root, wheels + lamp_names


def truck(m):
    root = kit.empty("Truck")
    # cab ahead of the front axle, box body behind; the chassis rails show between the wheels
    shell("Cab", m, (2.45, 2.3, 2.1), (0, 1.85, 3.2), root, 0.15)
    glass = bmesh.new()
    kit.box_bm((2.2, 0.9, 0.03), (0, 2.35, 4.26), bm=glass)
    for s in (-1, 1):
        kit.box_bm((0.03, 0.8, 0.9), (s * 1.226, 2.35, 3.55), bm=glass)
    kit.mesh_object("Windows", glass, [m["glass"]], parent=root)
    cargo = kit.box("Cargo Box", (2.5, 2.6, 6.6), (0, 2.5, -1.35), m["metal"], bevel=0.05, parent=root)
    kit.smooth(cargo, 35)
    kit.box("Chassis", (1.0, 0.3, 8.4), (0, 0.8, -0.2), m["trim"], parent=root)
    bumpers(m, root, 4.3, -4.7, 2.45, 0.55)
    kit.box("Grille", (1.6, 0.6, 0.03), (0, 1.25, 4.26), m["trim"], parent=root)
    wheels = running_gear(m, root, (("Front", 3.0), ("Rear", -2.6)), 1.02, 0.52, width=0.3, duals=("Rear",))
    lamp_names = lamps(m, root, 4.27, -4.67, 1.22, 0.95, 1.0, size=(0.3, 0.15))
    return root, wheels + lamp_names


def harvester(m):
    root = kit.empty("Harvester")
    shell("Body", m, (2.9, 2.5, 6.0), (0, 2.35, -0.9), root, 0.25)
    glasshouse("Cab", m, (1.9, 1.3, 1.6), (0, 4.25, 1.4), root, 0.12)
    kit.box("Grain Tank", (2.4, 0.9, 2.6), (0, 4.05, -1.6), m["paint"], bevel=0.12, parent=root)
    # the cutting header across the front, with its reel on a node of its own
    header = kit.empty("Header", (0, 0.6, 3.5), parent=root)
    hb = bmesh.new()
    kit.box_bm((6.0, 0.5, 1.4), (0, 0.1, 0), bm=hb)
    kit.box_bm((6.0, 0.08, 0.5), (0, -0.15, 0.8), bm=hb)
    for s in (-1, 1):
        kit.box_bm((0.1, 0.9, 1.6), (s * 3.0, 0.35, 0.1), bm=hb)
    h = kit.mesh_object("Header Body", hb, [m["paint"]], parent=header)
    kit.bevel_mod(h, 0.03, 1)
    kit.box("Feeder", (1.4, 0.8, 1.6), (0, 1.35, 2.5), m["paint"], bevel=0.06, parent=root)
    reel = kit.empty("Reel", (0, 1.2, 4.0), parent=root)
    rb = bmesh.new()
    kit.cylinder_bm(0.06, 5.8, sides=8, axis="x", bm=rb)
    for k in range(6):
        bat = kit.box_bm((5.8, 0.06, 0.06), (0, 0.45, 0))
        bmesh.ops.rotate(bat, verts=bat.verts, cent=kit.g(0, 0, 0), matrix=Matrix.Rotation(k * 1.0472, 3, "X"))
        kit.merge_bm(rb, bat)
    kit.mesh_object("Reel Bats", rb, [m["trim"]], parent=reel)
    auger = kit.mesh_object("Unloading Auger", kit.cylinder_bm(0.15, 4.0, sides=10, axis="x",
                                                               centre=(-3.0, 4.3, -1.8)), [m["metal"]], parent=root)
    kit.smooth(auger, 60)
    wheels = running_gear(m, root, (("Front", 1.6), ("Rear", -3.1)), 1.25, 0.8, width=0.6)
    # the rear wheels are the small steering pair: scale them down about their hubs
    for name in wheels:
        if "Rear" in name:
            bpy.data.objects[name].scale = (0.65, 0.65, 0.65)
            bpy.data.objects[name].location.z = 0.8 * 0.65
    lamp_names = lamps(m, root, 3.0, -3.95, 1.4, 3.3, 2.0, size=(0.25, 0.15))
    return root, wheels + lamp_names + ["Header", "Reel"]


VEHICLES = [
    ("car", "a car of the traffic; tint 'Paint'", car, (0.6, 0.08, 0.08), 6000,
     [[0.6, 0.08, 0.08], [0.1, 0.25, 0.55], [0.85, 0.85, 0.82], [0.12, 0.12, 0.13], [0.2, 0.45, 0.25],
      [0.75, 0.6, 0.15]]),
    ("van", "a delivery van; tint 'Paint'", van, (0.92, 0.92, 0.9), 6000,
     [[0.92, 0.92, 0.9], [0.1, 0.25, 0.55], [0.8, 0.35, 0.08]]),
    ("truck", "a box truck; tint 'Paint' (the cab)", truck, (0.15, 0.3, 0.6), 8000,
     [[0.15, 0.3, 0.6], [0.7, 0.1, 0.08], [0.9, 0.9, 0.88]]),
    ("harvester", "a combine harvester for the farm roads; 'Reel' turns about its local x", harvester,
     (0.2, 0.5, 0.15), 8000, [[0.2, 0.5, 0.15], [0.75, 0.12, 0.08]]),
]


def crop(out):
    """A tuft of ripe wheat: thin stalks with ears, instanced in rows over a field."""
    kit.reset()
    root = kit.empty("Crop")
    straw = kit.material("Straw", (0.8, 0.68, 0.35), rough=0.8)
    bm = bmesh.new()
    rng = np.random.default_rng(500)
    for _ in range(9):
        x, z = rng.uniform(-0.12, 0.12, 2)
        h = rng.uniform(0.8, 1.0)
        lean_x, lean_z = rng.uniform(-0.12, 0.12, 2)
        stalk = kit.cylinder_bm(0.006, h, sides=3, axis="y", centre=(0, h / 2, 0), cap=False)
        kit.cylinder_bm(0.018, 0.09, sides=4, axis="y", centre=(0, h + 0.04, 0), bm=stalk)
        # lean the stalk (a shear with height) and stand it at its place in the tuft
        shear = Matrix.Translation(kit.g(x, 0, z)) @ Matrix(((1, 0, -lean_x, 0), (0, 1, -lean_z, 0),
                                                               (0, 0, 1, 0), (0, 0, 0, 1)))
        bmesh.ops.transform(stalk, matrix=shear, verts=stalk.verts)
        kit.merge_bm(bm, stalk)
    obj = kit.mesh_object("Stalks", bm, [straw], parent=root)
    kit.ambient_occlusion([obj], ground=0.0, reach=1.0)
    tris = kit.triangles([obj])
    kit.export(os.path.join(out, "traffic", "crop.glb"))
    print(f"crop: {tris} triangles")
    return {"name": "crop", "file": "traffic/crop.glb", "purpose": "a tuft of wheat about 0.9 m tall for fields",
            "triangles": tris, "budget": 400, "nodes": {"named": ["Crop"]}, "animations": []}


def crop_lod(out):
    """The tuft's far stand-in: one clump of straw, narrow at the foot and wide at the ears,
    which reads as the same golden speck from a few metres off for a sixteenth of the
    triangles: four sides and the top (its foot stands in the ground)."""
    kit.reset()
    root = kit.empty("Crop")
    straw = kit.material("Straw", (0.8, 0.68, 0.35), rough=0.8)
    bm = bmesh.new()
    clump = bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=4, radius1=0.03, radius2=0.15, depth=0.95)
    bmesh.ops.translate(bm, vec=kit.g(0, 0.475, 0), verts=clump["verts"])
    bm.normal_update()
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if f.normal.z < -0.9], context="FACES_ONLY")
    # No baked shade: a solid clump would darken itself far more than the open stalks do.
    obj = kit.mesh_object("Stalks", bm, [straw], parent=root)
    tris = kit.triangles([obj])
    kit.export(os.path.join(out, "traffic", "crop_lod.glb"))
    print(f"crop_lod: {tris} triangles")
    return {"name": "crop_lod", "file": "traffic/crop_lod.glb", "purpose": "the wheat tuft's far stand-in",
            "triangles": tris, "budget": 12, "nodes": {"named": ["Crop", "Stalks"]}, "animations": []}


def vehicle(out, name, purpose, build, paint, budget, colours):
    kit.reset()
    m = materials(paint)
    root, nodes = build(m)
    meshes = [o for o in bpy.data.objects if o.type == "MESH"]
    kit.apply_modifiers(meshes)
    kit.ambient_occlusion(meshes, ground=0.0, reach=1.4)
    tris = kit.triangles(meshes)
    kit.export(os.path.join(out, "traffic", name + ".glb"))
    print(f"{name}: {tris} triangles")
    full = {"name": name, "file": f"traffic/{name}.glb", "purpose": purpose, "triangles": tris, "budget": budget,
            "paint": {"material": "Paint", "colours": colours}, "nodes": {"named": [root.name] + nodes},
            "animations": []}
    # The far stand-in: the same nodes (wheels still turn, lamps still light), each mesh
    # collapsed to about a third of its triangles, its baked shade carried over.
    for o in meshes:
        o.modifiers.new("Far", "DECIMATE").ratio = 0.3
    kit.apply_modifiers(meshes)
    path = os.path.join(out, "traffic", name + "_lod.glb")
    kit.export(path)
    far_tris = kit.exported_triangles(path)
    print(f"{name}_lod: {far_tris} triangles")
    far = {"name": name + "_lod", "file": f"traffic/{name}_lod.glb", "purpose": f"the {name}'s far stand-in",
           "triangles": far_tris, "budget": budget // 3, "nodes": {"named": [root.name] + nodes}, "animations": []}
    return [full, far]


out = kit.out_dir()
os.makedirs(os.path.join(out, "traffic"), exist_ok=True)
entries = [e for v in VEHICLES for e in vehicle(out, *v)] + [crop(out), crop_lod(out)]
kit.write_manifest(out, "traffic", entries)
