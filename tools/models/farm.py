"""Country buildings for the off-road villages: a farmhouse, a cottage, a barn and a shed.
Each is a whole building in one file (not tiled like the city's kit), origin at the middle of
its footprint on the ground, its front (the door) facing +z. A stone plinth runs 1 m below the
ground so a building set on a slope never shows daylight under a corner.

Run: blender -b --factory-startup -P tools/models/farm.py -- <out dir>
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
import numpy as np  # noqa: E402
from mathutils import Matrix  # noqa: E402

import kit  # noqa: E402
import textures  # noqa: E402

PLINTH = 0.35   # m of stone base above the ground
SINK = 1.0      # m of it below


def boards(size=128, planks=8, seed=81, base=(0.5, 0.14, 0.1)):
    """Vertical timber boards with dark joints and grain; u runs across the boards."""
    n = textures.fractal(size, seed, (4, 8, 16, 32), 0.6)
    y, x = np.mgrid[0:size, 0:size]
    step = size // planks
    joint = (x % step) < 2
    per = np.random.default_rng(seed + 1).random(planks)[x // step]
    grain = 0.5 + 0.5 * np.sin(2 * np.pi * (y / size * 3 + 2 * n + per))
    shade = (0.78 + 0.18 * per + 0.1 * grain) * np.where(joint, 0.45, 1.0)
    return np.stack([base[0] * shade, base[1] * shade, base[2] * shade], -1)


def mats():
    found = {
        "plaster": kit.material("Wall Paint", (1, 1, 1), rough=0.85,
                                texture=kit.image("Plaster", textures.render_plaster())),
        "barn": kit.material("Barn Boards", (1, 1, 1), rough=0.85,
                             texture=kit.image("Barn Boards", boards(base=(0.62, 0.16, 0.12)))),
        "timber": kit.material("Shed Boards", (1, 1, 1), rough=0.9,
                               texture=kit.image("Shed Boards", boards(seed=91, base=(0.48, 0.38, 0.28)))),
        "stone": kit.material("Stone Plinth", (0.52, 0.5, 0.46), rough=0.9),
        "trim": kit.material("Trim", (0.92, 0.9, 0.86), rough=0.6),
        "frame": kit.material("Window Frame", (0.9, 0.9, 0.88), rough=0.5),
        "glass": kit.material("Window Glass", (0.16, 0.22, 0.3), rough=0.08, metal=0.4),
        "door": kit.material("Door", (0.3, 0.2, 0.12), rough=0.6),
        "tiles": kit.material("Roof Tiles", (0.55, 0.22, 0.15), rough=0.8),
        "slate": kit.material("Roof Slate", (0.25, 0.27, 0.3), rough=0.7),
        "metal": kit.material("Roof Metal", (0.5, 0.52, 0.54), rough=0.4, metal=0.7),
        "brick": kit.material("Chimney Brick", (1, 1, 1), rough=0.9, texture=kit.image("Brick", textures.brick())),
    }
    # Every part is a closed solid (boxes, prisms, slabs): its faces draw one side only, so the
    # back faces cost nothing.
    for mat in found.values():
        mat.use_backface_culling = True
    return found


class Parts:
    """One bmesh with a material slot per name, filled as parts are added."""

    def __init__(self, m):
        self.m, self.bm, self.slots = m, bmesh.new(), []

    def slot(self, name):
        if name not in self.slots:
            self.slots.append(name)
        return self.slots.index(name)

    def box(self, mat, size, centre):
        kit.box_bm(size, centre, bm=self.bm, mat_index=self.slot(mat))

    def prism(self, mat, width, depth, y0, rise, along="x"):
        """The solid under a gable roof: a triangle of `rise` over a `width` x `depth` base at
        y0, the ridge along x (or along z)."""
        piece = bmesh.new()
        hw, hd = width / 2, depth / 2
        if along == "x":
            ends = [[(x, y0, -hd), (x, y0, hd), (x, y0 + rise, 0)] for x in (-hw, hw)]
        else:
            ends = [[(-hw, y0, z), (hw, y0, z), (0, y0 + rise, z)] for z in (-hd, hd)]
        verts = [[piece.verts.new(kit.g(*p)) for p in end] for end in ends]
        a, b = verts
        piece.faces.new(a)
        piece.faces.new(list(reversed(b)))
        for i in range(3):
            j = (i + 1) % 3
            piece.faces.new((a[i], b[i], b[j], a[j]))
        bmesh.ops.recalc_face_normals(piece, faces=piece.faces)
        for f in piece.faces:
            f.material_index = self.slot(mat)
        kit.merge_bm(self.bm, piece)

    def roof(self, mat, width, depth, y0, rise, overhang=0.35, thick=0.14, along="x"):
        """Two roof slabs meeting at a ridge over a width x depth box (ridge along x or z)."""
        span, length = (depth, width) if along == "x" else (width, depth)
        half = span / 2 + overhang
        slope_len = math.hypot(half, rise * half / (span / 2))
        angle = math.atan2(rise, span / 2)
        for s in (-1, 1):
            slab = bmesh.new()
            if along == "x":
                kit.box_bm((length + 2 * overhang, thick, slope_len), (0, 0, 0), bm=slab)
                axis, shift = "X", (0, 0, s * slope_len / 2 * math.cos(angle))
                rot = Matrix.Rotation(s * angle, 3, axis)
            else:
                kit.box_bm((slope_len, thick, length + 2 * overhang), (0, 0, 0), bm=slab)
                shift = (s * slope_len / 2 * math.cos(angle), 0, 0)
                rot = Matrix.Rotation(-s * angle, 3, "Y")
            bmesh.ops.rotate(slab, verts=slab.verts, cent=kit.g(0, 0, 0), matrix=rot)
            lift = y0 + rise - slope_len / 2 * math.sin(angle) + thick / 2
            bmesh.ops.translate(slab, verts=slab.verts, vec=kit.g(shift[0], lift, shift[2]))
            for f in slab.faces:
                f.material_index = self.slot(mat)
            kit.merge_bm(self.bm, slab)

    def window(self, centre, size, facing, panes=2):
        """Frame, glass and sill on a wall face: `facing` is the wall's outward axis, "+z",
        "-z", "+x" or "-x"; `centre` lies on the wall's face."""
        w, h = size
        sign = 1 if facing[0] == "+" else -1
        cx, cy, cz = centre

        def at(across, up, out):
            return (cx + across, cy + up, cz + sign * out) if facing[1] == "z" else (cx + sign * out, cy + up, cz - across * sign)

        def sz(across, up, out):
            return (across, up, out) if facing[1] == "z" else (out, up, across)

        self.box("glass", sz(w, h, 0.02), at(0, 0, 0.01))
        f = 0.07
        for dx in (-w / 2, w / 2):
            self.box("frame", sz(f, h + f, 0.07), at(dx, 0, 0.03))
        for dy in (-h / 2, h / 2):
            self.box("frame", sz(w + f, f, 0.07), at(0, dy, 0.03))
        for i in range(1, panes):
            self.box("frame", sz(0.05, h, 0.05), at(-w / 2 + w * i / panes, 0, 0.03))
        self.box("trim", sz(w + 0.2, 0.08, 0.18), at(0, -h / 2 - 0.05, 0.08))

    def door(self, centre, size, mat="door"):
        w, h = size
        cx, cy, cz = centre
        self.box(mat, (w, h, 0.06), (cx, cy + h / 2, cz + 0.03))
        self.box("trim", (w + 0.2, 0.1, 0.1), (cx, cy + h + 0.05, cz + 0.05))

    def plinth(self, width, depth):
        self.box("stone", (width + 0.1, PLINTH + SINK, depth + 0.1), (0, (PLINTH - SINK) / 2, 0))


def finish(name, parts, purpose, budget):
    root = kit.empty(name)
    obj = kit.mesh_object(name + " Mesh", parts.bm, [parts.m[s] for s in parts.slots], parent=root)
    kit.box_uv(obj, 0.5)
    kit.ambient_occlusion([obj], ground=0.0, reach=2.5)
    tris = kit.triangles([obj])
    kit.export(os.path.join(out, "farm", name + ".glb"))
    print(f"{name}: {tris} triangles")
    full = {"name": name, "file": f"farm/{name}.glb", "purpose": purpose, "triangles": tris, "budget": budget,
            "nodes": {"named": [name]}, "animations": []}
    # The far stand-in (a village seen across the fields): the same node, collapsed to about a
    # third of its triangles, its baked shade carried over.
    obj.modifiers.new("Far", "DECIMATE").ratio = 0.3
    kit.apply_modifiers([obj])
    path = os.path.join(out, "farm", name + "_lod.glb")
    kit.export(path)
    far_tris = kit.exported_triangles(path)
    print(f"{name}_lod: {far_tris} triangles")
    far = {"name": name + "_lod", "file": f"farm/{name}_lod.glb", "purpose": f"the {name}'s far stand-in",
           "triangles": far_tris, "budget": budget // 3, "nodes": {"named": [name]}, "animations": []}
    return [full, far]


def house(p, width, depth, storeys, front_windows, side_windows, roof="tiles", porch=False, chimney=True):
    """A rendered house: plinth, walls, windows on every side, a door in the middle of the front,
    a gable roof along its width, a chimney on one gable."""
    storey = 2.8
    eaves = PLINTH + storeys * storey
    rise = depth * 0.42
    p.plinth(width, depth)
    p.box("plaster", (width, eaves - PLINTH, depth), (0, (eaves + PLINTH) / 2, 0))
    p.prism("plaster", width, depth, eaves, rise)
    p.roof(roof, width, depth, eaves, rise)
    for floor in range(storeys):
        y = PLINTH + floor * storey + 1.55
        for i in range(front_windows):
            x = (i - (front_windows - 1) / 2) * (width / front_windows)
            if floor == 0 and abs(x) < 0.8:
                continue
            p.window((x, y, depth / 2), (1.0, 1.25), "+z")
            p.window((x, y, -depth / 2), (1.0, 1.25), "-z")
        for i in range(side_windows):
            z = (i - (side_windows - 1) / 2) * (depth / side_windows)
            p.window((width / 2, y, z), (0.9, 1.2), "+x")
            p.window((-width / 2, y, z), (0.9, 1.2), "-x")
    p.door((0, PLINTH, depth / 2), (1.1, 2.2))
    p.box("stone", (1.6, 0.16, 0.6), (0, PLINTH - 0.08, depth / 2 + 0.3))
    if porch:
        p.box("slate", (2.4, 0.1, 1.3), (0, PLINTH + 2.65, depth / 2 + 0.65))
        for x in (-1.05, 1.05):
            p.box("trim", (0.12, 2.3, 0.12), (x, PLINTH + 1.15, depth / 2 + 1.2))
    if chimney:
        x = width / 2 - 0.8
        p.box("brick", (0.7, rise + 1.4, 0.7), (x, eaves + (rise + 1.4) / 2 + 0.2, -depth * 0.15))


def farmhouse():
    p = Parts(mats())
    house(p, 10.0, 7.0, 2, 4, 2, porch=True)
    return finish("farmhouse", p, "a two-storey farmhouse 10 m x 7 m, rendered (tint 'Wall Paint'), porch and chimney",
                  3000)


def cottage():
    p = Parts(mats())
    house(p, 7.5, 6.0, 1, 3, 1, roof="slate")
    # a dormer in the front slope
    p.box("plaster", (1.6, 1.3, 1.4), (0, PLINTH + 2.8 + 0.9, 1.6))
    p.prism("slate", 1.9, 1.7, PLINTH + 2.8 + 1.55, 0.7, along="z")
    p.window((0, PLINTH + 2.8 + 0.95, 2.3), (0.8, 0.8), "+z")
    return finish("cottage", p, "a one-storey cottage 7.5 m x 6 m with a dormer, rendered (tint 'Wall Paint')", 2500)


def barn():
    p = Parts(mats())
    width, depth, eaves, rise = 12.0, 18.0, 5.0, 3.6
    p.plinth(width, depth)
    p.box("barn", (width, eaves - PLINTH, depth), (0, (eaves + PLINTH) / 2, 0))
    p.prism("barn", width, depth, eaves, rise, along="z")
    p.roof("metal", width, depth, eaves, rise, along="z", overhang=0.4)
    # big doors in the front gable with white bracing, a hay loft door above
    for s in (-1, 1):
        x = s * 1.6
        p.box("barn", (3.2, 4.0, 0.12), (x, PLINTH + 2.0, depth / 2 + 0.06))
        p.box("trim", (3.2, 0.16, 0.16), (x, PLINTH + 0.1, depth / 2 + 0.1))
        p.box("trim", (3.2, 0.16, 0.16), (x, PLINTH + 3.95, depth / 2 + 0.1))
        p.box("trim", (0.16, 4.0, 0.16), (s * 3.15, PLINTH + 2.0, depth / 2 + 0.1))
        brace = bmesh.new()
        kit.box_bm((0.14, 4.9, 0.1), (0, 0, 0), bm=brace, mat_index=p.slot("trim"))
        bmesh.ops.rotate(brace, verts=brace.verts, cent=kit.g(0, 0, 0),
                         matrix=Matrix.Rotation(s * math.atan2(3.2, 4.0), 3, "Y"))
        bmesh.ops.translate(brace, verts=brace.verts, vec=kit.g(x, PLINTH + 2.0, depth / 2 + 0.16))
        kit.merge_bm(p.bm, brace)
    p.box("door", (1.6, 1.4, 0.1), (0, eaves + 0.6, depth / 2 + 0.05))
    p.box("trim", (1.8, 0.12, 0.14), (0, eaves + 1.35, depth / 2 + 0.07))
    for z in (-5.0, 0.0, 5.0):
        for s in ("+x", "-x"):
            p.window((width / 2 if s == "+x" else -width / 2, 3.2, z), (0.8, 0.6), s, panes=1)
    return finish("barn", p, "a timber barn 12 m x 18 m with a metal roof and big doors in its front gable", 2000)


def shed():
    p = Parts(mats())
    width, depth, front, back = 4.0, 3.0, 2.6, 2.0
    p.plinth(width, depth)
    p.box("timber", (width, back - PLINTH, depth), (0, (back + PLINTH) / 2, 0))
    # the lean-to's wedge up to the taller front, then the sloping roof over it
    wedge = front - back
    piece = bmesh.new()
    hw, hd = width / 2, depth / 2
    ends = [[(x, back, -hd), (x, back, hd), (x, front, hd)] for x in (-hw, hw)]
    a, b = [[piece.verts.new(kit.g(*q)) for q in e] for e in ends]
    piece.faces.new(a)
    piece.faces.new(list(reversed(b)))
    for i in range(3):
        j = (i + 1) % 3
        piece.faces.new((a[i], b[i], b[j], a[j]))
    bmesh.ops.recalc_face_normals(piece, faces=piece.faces)
    for f in piece.faces:
        f.material_index = p.slot("timber")
    kit.merge_bm(p.bm, piece)
    slab = bmesh.new()
    length = math.hypot(depth + 0.5, wedge)
    kit.box_bm((width + 0.4, 0.08, length), (0, 0, 0), bm=slab, mat_index=p.slot("metal"))
    bmesh.ops.rotate(slab, verts=slab.verts, cent=kit.g(0, 0, 0),
                     matrix=Matrix.Rotation(-math.atan2(wedge, depth), 3, "X"))
    bmesh.ops.translate(slab, verts=slab.verts, vec=kit.g(0, (front + back) / 2 + 0.05, 0))
    kit.merge_bm(p.bm, slab)
    p.door((0.7, PLINTH, depth / 2), (1.0, 1.95))
    p.window((-0.9, 1.5, depth / 2), (0.7, 0.5), "+z", panes=1)
    return finish("shed", p, "a garden or field shed 4 m x 3 m, timber with a lean-to metal roof", 800)


out = kit.out_dir()
os.makedirs(os.path.join(out, "farm"), exist_ok=True)
entries = []
for build in (farmhouse, cottage, barn, shed):
    kit.reset()
    entries += build()
kit.write_manifest(out, "farm", entries)
