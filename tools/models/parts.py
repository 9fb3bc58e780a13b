"""Parts several model families share: lathed solids (wheels, poles, trunks), frames and
panes, booleans."""

import math

import bmesh
import bpy
from mathutils import Vector

import kit


def lathe_bm(profile, sides, axis="x", centre=(0, 0, 0), bm=None, mat_index=0, u_repeat=1.0, closed=True):
    """Turns a profile of (axial, radius) game-metre pairs round a game axis: closed, its last
    point joins its first; open, it is a tube with open ends. Points with radius 0 close the
    solid with a fan. u runs round, v along the profile."""
    bm = bm or bmesh.new()
    uv = bm.loops.layers.uv.get("UVMap") or bm.loops.layers.uv.new("UVMap")
    c = Vector(centre)

    def point(a, r, t):
        # (axial, across, up) in the axis's frame, then to game coordinates
        s, co = r * math.sin(t), r * math.cos(t)
        if axis == "x":
            p = (a, co, s)
        elif axis == "y":
            p = (s, a, co)
        else:
            p = (co, s, a)
        return kit.g(*(c + Vector(p)))

    rings = []
    for a, r in profile:
        if r == 0:
            rings.append([bm.verts.new(point(a, 0, 0))])
        else:
            rings.append([bm.verts.new(point(a, r, 2 * math.pi * i / sides)) for i in range(sides)])
    n = len(profile)
    for j in range(n if closed else n - 1):
        ra, rb = rings[j], rings[(j + 1) % n]
        if len(ra) == 1 and len(rb) == 1:
            continue
        v0, v1 = j / n, (j + 1) / n
        for i in range(sides):
            i2 = (i + 1) % sides
            u0, u1 = u_repeat * i / sides, u_repeat * (i + 1) / sides
            if len(ra) == 1:
                verts, uvs = [ra[0], rb[i], rb[i2]], [((u0 + u1) / 2, v0), (u0, v1), (u1, v1)]
            elif len(rb) == 1:
                verts, uvs = [ra[i], rb[0], ra[i2]], [(u0, v0), ((u0 + u1) / 2, v1), (u1, v0)]
            else:
                verts, uvs = [ra[i], rb[i], rb[i2], ra[i2]], [(u0, v0), (u0, v1), (u1, v1), (u1, v0)]
            f = bm.faces.new(verts)
            f.material_index = mat_index
            f.smooth = True
            for loop, t in zip(f.loops, uvs):
                loop[uv].uv = t
    return bm


def finish_normals(bm):
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return bm


def wheel(name, side, mats, parent, at, radius=0.5, width=0.3, rim=True, sides=22):
    """A tyre on its rim turning about the game x axle; `side` +1 puts the rim's face toward +x
    (a right-hand wheel), -1 toward -x. mats = (tyre, rim, hub)."""
    h = width / 2
    # tyre: a rounded ring, tread across the crown (v along the profile)
    tyre = [(-h, 0.6 * radius), (-h, 0.86 * radius), (-0.85 * h, 0.97 * radius), (-0.6 * h, radius),
            (0.6 * h, radius), (0.85 * h, 0.97 * radius), (h, 0.86 * radius), (h, 0.6 * radius)]
    bm = lathe_bm([(a * side, r) for a, r in tyre], sides, u_repeat=6.0, mat_index=0)
    # rim: a dished disc with a raised hub
    if rim:
        disc = [(0.85 * h, 0), (0.85 * h, 0.16 * radius), (0.65 * h, 0.2 * radius), (0.5 * h, 0.36 * radius),
                (0.7 * h, 0.56 * radius), (0.95 * h, 0.6 * radius), (-0.95 * h, 0.6 * radius), (-0.6 * h, 0)]
    else:
        disc = [(0.3 * h, 0), (0.5 * h, 0.56 * radius), (0.95 * h, 0.6 * radius), (-0.95 * h, 0.6 * radius),
                (-0.6 * h, 0)]
    lathe_bm([(a * side, r) for a, r in disc], sides, bm=bm, mat_index=1)
    if rim:
        for k in range(8):  # wheel nuts
            t = 2 * math.pi * k / 8
            kit.cylinder_bm(0.022, 0.05, sides=6, axis="x", bm=bm, mat_index=2,
                            centre=(0.62 * h * side, 0.27 * radius * math.cos(t), 0.27 * radius * math.sin(t)))
    finish_normals(bm)
    obj = kit.mesh_object(name, bm, mats, at=at, parent=parent)
    kit.smooth(obj, 50)
    return obj


def cut(obj, cutters):
    """Subtracts each cutter bmesh from obj (exact solver), then drops the cutters."""
    for i, bm in enumerate(cutters):
        # the cutter carries the object's materials, else the cut faces' slots are undefined
        c = kit.mesh_object(f"{obj.name} cut {i}", bm, list(obj.data.materials))
        c.matrix_world = obj.matrix_world
        mod = obj.modifiers.new(f"Cut {i}", "BOOLEAN")
        mod.operation = "DIFFERENCE"
        mod.solver = "EXACT"
        mod.material_mode = "INDEX"
        mod.object = c
        kit.apply_modifiers([obj])
        bpy.data.objects.remove(c)
    return obj


def pane(name, size, centre, frame_mat, glass_mat, parent=None, at=None, border=0.05, depth=0.04):
    """A framed glass pane facing x (a door leaf or window); size is (depth, height, length)."""
    origin = at if at is not None else centre
    rel = [c - o for c, o in zip(centre, origin)]
    d, hgt, ln = size
    bm = bmesh.new()
    for dy, dz, sy, sz in ((hgt / 2 - border / 2, 0, border, ln), (-hgt / 2 + border / 2, 0, border, ln),
                           (0, ln / 2 - border / 2, hgt, border), (0, -ln / 2 + border / 2, hgt, border)):
        kit.box_bm((d, sy, sz), (rel[0], rel[1] + dy, rel[2] + dz), bm=bm, mat_index=0)
    kit.box_bm((d * 0.3, hgt - 2 * border, ln - 2 * border), rel, bm=bm, mat_index=1)
    return kit.mesh_object(name, bm, [frame_mat, glass_mat], at=origin, parent=parent)
