"""Shared modelling helpers for the model scripts.

Every script works in the game's frame (x right, y up, z forward, metres) and lets `g()` turn a
game point into Blender's (z up, the model facing -Y). The exporter's +Y-up conversion then gives
glTF with the model facing +Z, its right side toward -X; the game's loader mirrors x back.

Everything here is deterministic: no clocks, no unseeded randomness, objects named explicitly.
"""

import json
import math
import os
import struct
import sys

import bmesh
import bpy
import numpy as np
from mathutils import Matrix, Vector


def g(x, y, z):
    """A game-frame point or direction as a Blender vector."""
    return Vector((-x, -z, y))


def gsize(sx, sy, sz):
    """A game-frame box size (width, height, length) as Blender dimensions."""
    return Vector((sx, sz, sy))


def out_dir():
    """The output folder, the first argument after `--` (assets/models by default)."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.abspath(argv[0]) if argv else os.path.join(here, "..", "..", "assets", "models")


_materials = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    bpy.context.scene.render.fps = 30


# ---- materials


def material(name, color, rough=0.5, metal=0.0, alpha=1.0, emission=None, texture=None, clamp=False):
    """A Principled material; `texture` is an image from `image()` used as the base colour,
    repeating unless `clamp` holds it at its edge (signs)."""
    if name in _materials:
        return _materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color[:3], 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
        mat.shadow_method = "NONE"
        mat.use_backface_culling = False
    if emission is not None:
        bsdf.inputs["Emission"].default_value = (*emission[:3], 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if texture is not None:
        node = mat.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = texture
        node.extension = "EXTEND" if clamp else "REPEAT"
        # glTF multiplies the texture by the factor; keep the factor white so the image rules.
        bsdf.inputs["Base Color"].default_value = (1.0, 1.0, 1.0, 1.0)
        mat.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
    _materials[name] = mat
    return mat


def image(name, pixels):
    """A packed PNG image from an (h, w, 3) float array in 0..1 (sRGB)."""
    h, w = pixels.shape[:2]
    img = bpy.data.images.new(name, width=w, height=h, alpha=False)
    rgba = np.ones((h, w, 4), dtype=np.float32)
    rgba[..., :3] = np.clip(pixels[::-1], 0.0, 1.0)  # Blender stores the bottom row first
    img.pixels.foreach_set(rgba.ravel())
    img.file_format = "PNG"
    img.pack()
    return img


# ---- objects

def _link(obj, parent=None):
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


def empty(name, at=(0, 0, 0), parent=None):
    """A named node (a pivot or a marker the game finds by name)."""
    obj = bpy.data.objects.new(name, None)
    obj.location = g(*at)
    obj.empty_display_size = 0.2
    return _link(obj, parent)


def mesh_object(name, bm, mats, at=(0, 0, 0), parent=None):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    for m in mats:
        mesh.materials.append(m)
    obj = bpy.data.objects.new(name, mesh)
    obj.location = g(*at)
    return _link(obj, parent)


def box_bm(size, centre=(0, 0, 0), bm=None, mat_index=0):
    """Adds a box (game size and centre, relative to the object) to a bmesh."""
    bm = bm or bmesh.new()
    s = gsize(*size)
    geom = bmesh.ops.create_cube(bm, size=1.0)["verts"]
    bmesh.ops.scale(bm, vec=s, verts=geom)
    bmesh.ops.translate(bm, vec=g(*centre), verts=geom)
    for f in {f for v in geom for f in v.link_faces}:
        f.material_index = mat_index
    return bm


def box(name, size, centre, mat, bevel=0.0, segments=2, parent=None, at=None):
    """A bevelled box. `centre` is in the parent's frame unless `at` gives the node's origin,
    in which case `centre` is relative to that origin (a pivot away from the box's middle)."""
    origin = at if at is not None else centre
    rel = tuple(c - o for c, o in zip(centre, origin)) if at is not None else (0, 0, 0)
    obj = mesh_object(name, box_bm(size, rel), [mat], at=origin, parent=parent)
    if bevel > 0:
        bevel_mod(obj, bevel, segments)
    return obj


def bevel_mod(obj, width, segments=2, limit="ANGLE"):
    mod = obj.modifiers.new("Bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = limit
    mod.angle_limit = math.radians(40)
    mod.harden_normals = False
    return mod


def cylinder_bm(radius, depth, sides=16, axis="x", centre=(0, 0, 0), bm=None, mat_index=0, cap=True):
    """A cylinder along a game axis."""
    bm = bm or bmesh.new()
    res = bmesh.ops.create_cone(bm, cap_ends=cap, cap_tris=False, segments=sides,
                                radius1=radius, radius2=radius, depth=depth)
    verts = res["verts"]
    rot = {"x": Matrix.Rotation(math.pi / 2, 4, "Y"),
           "y": Matrix.Identity(4),
           "z": Matrix.Rotation(math.pi / 2, 4, "X")}[axis]
    bmesh.ops.transform(bm, matrix=rot, verts=verts)
    bmesh.ops.translate(bm, vec=g(*centre), verts=verts)
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = mat_index
    return bm


def merge_bm(bm, other):
    """Appends one bmesh's geometry to another (and frees the first)."""
    mesh = bpy.data.meshes.new("merge")
    other.to_mesh(mesh)
    other.free()
    bm.from_mesh(mesh)
    bpy.data.meshes.remove(mesh)


def smooth(obj, angle=40):
    """Smooth shading with sharp edges kept above `angle` degrees."""
    mesh = obj.data
    for p in mesh.polygons:
        p.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(angle)


def merge(objs, name, parent, angle=40):
    """Joins mesh objects (modifiers applied) into a new one named `name` under `parent`, at its
    origin: one mesh a material draws the parts in one batch each. Smooth faces keep edges
    sharper than `angle` degrees sharp, as `smooth` gives."""
    mesh = bpy.data.meshes.new(name)
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(angle)
    target = _link(bpy.data.objects.new(name + " merged", mesh), parent)
    apply_modifiers(objs)
    bpy.ops.object.select_all(action="DESELECT")
    for o in [target] + objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = target
    bpy.ops.object.join()
    # the parts' own meshes are left without users; drop them so the names are free
    for m in [m for m in bpy.data.meshes if m.users == 0]:
        bpy.data.meshes.remove(m)
    target.name = name
    target.data.name = name
    return target


def apply_modifiers(objs):
    deps = bpy.context.evaluated_depsgraph_get()
    for o in objs:
        if o.type != "MESH" or not o.modifiers:
            continue
        ev = o.evaluated_get(deps)
        mesh = bpy.data.meshes.new_from_object(ev)
        old = o.data
        o.modifiers.clear()
        o.data = mesh
        mesh.name = old.name
        bpy.data.meshes.remove(old)


def box_uv(obj, scale=1.0):
    """World-aligned box projection: each face takes the two axes it faces least, in metres
    times `scale`, so tileable textures keep one density across every part."""
    mesh = obj.data
    uv = mesh.uv_layers.get("UVMap") or mesh.uv_layers.new(name="UVMap")
    mw = obj.matrix_world
    for p in mesh.polygons:
        n = (mw.to_3x3() @ p.normal)
        ax = max(range(3), key=lambda i: abs(n[i]))
        a, b = [(1, 2), (0, 2), (0, 1)][ax]
        for li in p.loop_indices:
            co = mw @ mesh.vertices[mesh.loops[li].vertex_index].co
            uv.data[li].uv = (co[a] * scale, co[b] * scale)


def ambient_occlusion(objs, ground=0.0, reach=1.2, floor=0.55):
    """A cheap ambient-occlusion term in the vertex colours: darker near the ground (down to
    `floor` on it) and on faces turned down, where a real bake would find the most
    occluders. One value a vertex:
    the exporter reads a colour by vertex index whatever its domain, so a per-corner term
    would come out on the wrong vertices."""
    for o in objs:
        if o.type != "MESH":
            continue
        mesh = o.data
        old = mesh.color_attributes.get("AO")
        if old:
            mesh.color_attributes.remove(old)
        attr = mesh.color_attributes.new("AO", "BYTE_COLOR", "POINT")
        mw = o.matrix_world
        rot = mw.to_3x3()
        # each corner's facing as shaded, averaged over the vertex's corners: across a hard
        # edge both sides share the vertex's occlusion, as they share its place
        mesh.calc_normals_split()
        facing = [0.0] * len(mesh.vertices)
        corners = [0] * len(mesh.vertices)
        for loop in mesh.loops:
            facing[loop.vertex_index] += (rot @ loop.normal).normalized().z
            corners[loop.vertex_index] += 1
        values = []
        for v in mesh.vertices:
            height = min(max(((mw @ v.co).z - ground) / reach, 0.0), 1.0)
            nz = facing[v.index] / corners[v.index] if corners[v.index] else 0.0
            ao = (floor + (1.0 - floor) * height) * (0.8 + 0.2 * (nz * 0.5 + 0.5))
            values.extend((ao, ao, ao, 1.0))
        attr.data.foreach_set("color", values)
        mesh.color_attributes.active_color = attr
        mesh.color_attributes.render_color_index = mesh.color_attributes.active_color_index


def triangles(objs):
    """Triangle count of mesh objects as exported (modifiers applied)."""
    deps = bpy.context.evaluated_depsgraph_get()
    total = 0
    for o in objs:
        if o.type != "MESH":
            continue
        ev = o.evaluated_get(deps)
        m = ev.to_mesh()
        m.calc_loop_triangles()
        total += len(m.loop_triangles)
        ev.to_mesh_clear()
    return total


def exported_triangles(path):
    """Triangle count of a written .glb as the game loads it (each mesh node's primitives):
    the exporter drops the slivers a decimation leaves, which Blender's count still holds."""
    with open(path, "rb") as f:
        data = f.read()
    length, = struct.unpack_from("<I", data, 12)
    doc = json.loads(data[20:20 + length])
    return sum(doc["accessors"][p["indices"]]["count"] // 3 for n in doc.get("nodes", []) if "mesh" in n
               for p in doc["meshes"][n["mesh"]]["primitives"])


def export(path, animations=False):
    """Writes the whole scene as a .glb."""
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_apply=True, export_yup=True,
        export_animations=animations, export_colors=True, export_extras=False,
        export_cameras=False, export_lights=False, export_texcoords=True, export_normals=True,
        export_materials="EXPORT", export_image_format="AUTO",
        # clips are sampled at 15 frames a second and steady channels dropped: small files
        export_frame_step=2, export_optimize_animation_size=True)


# ---- manifest

def _names(tree):
    """Every node name in a grouped node listing: plain strings in lists and "node" fields."""
    if isinstance(tree, str):
        return {tree}
    if isinstance(tree, dict):
        found = {tree["node"]} if "node" in tree else set()
        for key, value in tree.items():
            if key != "node" and isinstance(value, (list, dict)):
                found |= _names(value)
        return found
    return set().union(set(), *(_names(t) for t in tree))


def write_manifest(folder, family, entries, section="models"):
    """Replaces this family's entries in a section of manifest.json (the others stay)."""
    path = os.path.join(folder, "manifest.json")
    data = {}
    if os.path.exists(path):
        with open(path) as f:
            data = json.load(f)
    items = [m for m in data.get(section, []) if m.get("family") != family]
    for e in entries:
        item = {"family": family, **e}
        if "nodes" in e:
            item["requiredNodes"] = sorted(_names(e["nodes"]))
        items.append(item)
    items.sort(key=lambda m: m["name"])
    data[section] = items
    data["frame"] = ("glTF 2.0, y up, each model facing +Z with its right side toward -X; "
                     "the game mirrors x. Origins on the ground; metres.")
    with open(path, "w") as f:
        json.dump(data, f, indent=2, sort_keys=True)
        f.write("\n")
