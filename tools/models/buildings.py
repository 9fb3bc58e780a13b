"""The building kit: facade pieces on a 3 m grid (one storey, one bay each), shopfronts, a
corner post, parapets and roofs, which a map builder tiles into buildings of any width and
height. One file per piece.

Grid: a facade piece is 3 m wide (x) and 3 m high (y); its street face lies in the plane z = 0
facing +z, its back 0.3 m behind; the origin is the bottom middle of the street face. Roof
pieces cover a 3 m x 3 m cell with the origin at the middle of their underside.

Run: blender -b --factory-startup -P tools/models/buildings.py -- <out dir>
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
from mathutils import Matrix  # noqa: E402

import kit  # noqa: E402
import textures  # noqa: E402

BAY, STOREY, THICK = 3.0, 3.0, 0.3


def mats():
    found = {
        "brick": kit.material("Brick", (1, 1, 1), rough=0.9, texture=kit.image("Brick", textures.brick())),
        "plaster": kit.material("Wall Paint", (1, 1, 1), rough=0.85,
                                texture=kit.image("Plaster", textures.render_plaster())),
        "curtain": kit.material("Curtain Wall", (1, 1, 1), rough=0.15, metal=0.3,
                                texture=kit.image("Glass Facade", textures.glass_facade())),
        "frame": kit.material("Window Frame", (0.9, 0.9, 0.88), rough=0.5),
        "glass": kit.material("Window Glass", (0.16, 0.22, 0.3), rough=0.08, metal=0.4),
        "stone": kit.material("Stone Trim", (0.72, 0.7, 0.66), rough=0.8),
        "door": kit.material("Door", (0.35, 0.18, 0.12), rough=0.6),
        "awning": kit.material("Awning", (0.7, 0.12, 0.1), rough=0.8),
        "sign": kit.material("Shop Sign", (0.12, 0.2, 0.35), rough=0.5),
        "roof": kit.material("Roof Felt", (0.3, 0.3, 0.32), rough=0.95),
        "tiles": kit.material("Roof Tiles", (0.55, 0.22, 0.15), rough=0.8),
        "metal": kit.material("Roof Metal", (0.6, 0.62, 0.64), rough=0.4, metal=0.8),
    }
    # A building is closed all round (the backs of its walls face into it, their ends meet
    # neighbours or corner posts): its faces draw one side only, so the back faces cost nothing.
    for mat in found.values():
        mat.use_backface_culling = True
    return found


def wall(bm, opening, mat_index=0):
    """A 3 m x 3 m wall slab with one rectangular opening (x0, y0, x1, y1), built as the
    boxes around it so no boolean is needed; None gives a plain slab."""
    zc = -THICK / 2
    if opening is None:
        kit.box_bm((BAY, STOREY, THICK), (0, STOREY / 2, zc), bm=bm, mat_index=mat_index)
        return
    x0, y0, x1, y1 = opening
    left, right = x0 + BAY / 2, BAY / 2 - x1
    if left > 0:
        kit.box_bm((left, STOREY, THICK), (-BAY / 2 + left / 2, STOREY / 2, zc), bm=bm, mat_index=mat_index)
    if right > 0:
        kit.box_bm((right, STOREY, THICK), (BAY / 2 - right / 2, STOREY / 2, zc), bm=bm, mat_index=mat_index)
    if y0 > 0:
        kit.box_bm((x1 - x0, y0, THICK), ((x0 + x1) / 2, y0 / 2, zc), bm=bm, mat_index=mat_index)
    if y1 < STOREY:
        kit.box_bm((x1 - x0, STOREY - y1, THICK), ((x0 + x1) / 2, (y1 + STOREY) / 2, zc), bm=bm, mat_index=mat_index)


def window(bm, opening, frame_i, glass_i, sill_i, panes=2):
    """Frame, mullions and glass set 0.12 m into an opening, with a sill below."""
    x0, y0, x1, y1 = opening
    w, h = x1 - x0, y1 - y0
    cx, cy, depth = (x0 + x1) / 2, (y0 + y1) / 2, -0.12
    kit.box_bm((w, h, 0.02), (cx, cy, depth - 0.02), bm=bm, mat_index=glass_i)
    f = 0.06
    for dx in (-w / 2 + f / 2, w / 2 - f / 2):
        kit.box_bm((f, h, 0.08), (cx + dx, cy, depth), bm=bm, mat_index=frame_i)
    for dy in (-h / 2 + f / 2, h / 2 - f / 2):
        kit.box_bm((w, f, 0.08), (cx, cy + dy, depth), bm=bm, mat_index=frame_i)
    for i in range(1, panes):
        kit.box_bm((0.045, h, 0.06), (x0 + w * i / panes, cy, depth), bm=bm, mat_index=frame_i)
    kit.box_bm((w, 0.045, 0.06), (cx, y0 + h * 0.68, depth), bm=bm, mat_index=frame_i)
    if sill_i is not None:
        kit.box_bm((w + 0.16, 0.07, 0.2), (cx, y0 - 0.035, 0.02), bm=bm, mat_index=sill_i)


def piece(name, purpose, build, budget=1200, uv_scale=0.5, stand_in_for=None):
    """One kit piece; a far stand-in (`stand_in_for` names the full piece) keeps the full
    piece's node names, so either draws in its place."""
    kit.reset()
    m = mats()
    node = stand_in_for or name
    root = kit.empty(node)
    bm = bmesh.new()
    slots = build(bm, m)
    obj = kit.mesh_object(node + " Mesh", bm, [m[s] for s in slots], parent=root)
    kit.box_uv(obj, uv_scale)
    # pieces stack a storey on a storey, so each one's foot is not the street's: a light touch,
    # or every floor line would draw a dark band across the facade
    kit.ambient_occlusion([obj], ground=0.0, reach=2.5, floor=0.85)
    tris = kit.triangles([obj])
    kit.export(os.path.join(out, "buildings", name + ".glb"))
    print(f"{name}: {tris} triangles")
    return {"name": name, "file": f"buildings/{name}.glb", "purpose": purpose, "triangles": tris, "budget": budget,
            "nodes": {"named": [node]}, "animations": []}


def quad(bm, corners, facing, mat_index):
    """One quad through four game points, in order round it, turned to face `facing`."""
    f = bm.faces.new([bm.verts.new(kit.g(*c)) for c in corners])
    f.normal_update()
    if f.normal.dot(kit.g(*facing)) < 0:
        f.normal_flip()
    f.material_index = mat_index


def face(bm, rect, mat_index, z=0.0, facing=1):
    """One quad of the street face (facing +z; -1: the back, facing -z) over (x0, y0, x1, y1):
    what a far bay keeps of its relief."""
    x0, y0, x1, y1 = rect
    quad(bm, [(x, y, z) for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))], (0, 0, facing), mat_index)


def level(bm, y, z0, z1, mat_index, facing=1):
    """One level quad a bay wide at height y from z0 to z1, facing up (-1: down)."""
    quad(bm, [(x, y, z) for x, z in ((-BAY / 2, z0), (BAY / 2, z0), (BAY / 2, z1), (-BAY / 2, z1))], (0, facing, 0),
         mat_index)


def flat_wall(bm, opening, mat_index=0, below=None):
    """The street face of `wall` around an opening, as flat quads; `below` is (height,
    material index) of a strip under the opening in another material (a sill, a riser)."""
    x0, y0, x1, y1 = opening
    face(bm, (-BAY / 2, 0, x0, STOREY), mat_index)
    face(bm, (x1, 0, BAY / 2, STOREY), mat_index)
    face(bm, (x0, y1, x1, STOREY), mat_index)
    if y0 > 0:
        strip, strip_i = below or (0.0, mat_index)
        if y0 - strip > 0:
            face(bm, (x0, 0, x1, y0 - strip), mat_index)
        if strip > 0:
            face(bm, (x0, y0 - strip, x1, y0), strip_i)


WINDOW = (-0.6, 0.9, 0.6, 2.4)


def facade_window(wall_mat):
    def build(bm, m):
        wall(bm, WINDOW, 0)
        window(bm, WINDOW, 1, 2, 3)
        return [wall_mat, "frame", "glass", "stone"]
    return build


def facade_plain(wall_mat):
    def build(bm, m):
        wall(bm, None, 0)
        return [wall_mat]
    return build


def facade_door(wall_mat):
    door = (-0.55, 0.0, 0.55, 2.3)

    def build(bm, m):
        wall(bm, door, 0)
        kit.box_bm((1.1, 2.3, 0.06), (0, 1.15, -0.15), bm=bm, mat_index=1)          # the leaf
        kit.box_bm((0.5, 0.9, 0.02), (0, 1.55, -0.11), bm=bm, mat_index=2)          # its glazing
        kit.box_bm((1.35, 0.12, 0.12), (0, 2.36, 0.04), bm=bm, mat_index=3)         # lintel
        kit.box_bm((1.4, 0.12, 0.45), (0, 0.06, 0.2), bm=bm, mat_index=3)           # step
        return [wall_mat, "door", "glass", "stone"]
    return build


def facade_window_lod(wall_mat):
    def build(bm, m):
        flat_wall(bm, WINDOW, 0, below=(0.07, 2))
        face(bm, WINDOW, 1)
        return [wall_mat, "glass", "stone"]
    return build


def facade_door_lod(wall_mat):
    door = (-0.55, 0.0, 0.55, 2.3)

    def build(bm, m):
        flat_wall(bm, (door[0], door[1], door[2], door[3] + 0.12), 0)
        face(bm, door, 1)
        face(bm, (door[0], door[3], door[2], door[3] + 0.12), 2)  # the lintel
        return [wall_mat, "door", "stone"]
    return build


def storefront(bm, m):
    shop = (-1.35, 0.35, 1.35, 2.45)
    wall(bm, shop, 0)
    window(bm, shop, 1, 2, None, panes=3)
    kit.box_bm((2.9, 0.45, 0.1), (0, 2.72, 0.05), bm=bm, mat_index=3)               # sign board
    kit.box_bm((2.9, 0.35, 0.04), (0, 0.17, 0.02), bm=bm, mat_index=4)              # stall riser
    awning = bmesh.new()                                                            # a sloped awning
    kit.box_bm((2.9, 0.04, 1.0), (0, 2.45, 0.5), bm=awning, mat_index=5)
    bmesh.ops.rotate(awning, verts=awning.verts, cent=kit.g(0, 2.5, 0), matrix=Matrix.Rotation(0.3, 3, "X"))
    kit.merge_bm(bm, awning)
    return ["plaster", "frame", "glass", "sign", "stone", "awning"]


def storefront_lod(bm, m):
    shop = (-1.35, 0.35, 1.35, 2.45)
    flat_wall(bm, shop, 0, below=(0.35, 3))
    face(bm, shop, 1)
    kit.box_bm((2.9, 0.45, 0.1), (0, 2.72, 0.05), bm=bm, mat_index=2)               # sign board
    awning = bmesh.new()
    kit.box_bm((2.9, 0.04, 1.0), (0, 2.45, 0.5), bm=awning, mat_index=4)
    bmesh.ops.rotate(awning, verts=awning.verts, cent=kit.g(0, 2.5, 0), matrix=Matrix.Rotation(0.3, 3, "X"))
    kit.merge_bm(bm, awning)
    return ["plaster", "glass", "sign", "stone", "awning"]


def curtain_wall_lod(bm, m):
    mullion, transom = 0.1, 0.12
    face(bm, (-BAY / 2 + mullion, 0, BAY / 2 - mullion, STOREY - transom), 0)
    face(bm, (-BAY / 2, 0, -BAY / 2 + mullion, STOREY), 1)
    face(bm, (BAY / 2 - mullion, 0, BAY / 2, STOREY), 1)
    face(bm, (-BAY / 2 + mullion, STOREY - transom, BAY / 2 - mullion, STOREY), 1)
    return ["curtain", "metal"]


def curtain_wall(bm, m):
    kit.box_bm((BAY, STOREY, THICK), (0, STOREY / 2, -THICK / 2), bm=bm, mat_index=0)
    for x in (-BAY / 2 + 0.05, BAY / 2 - 0.05):
        kit.box_bm((0.1, STOREY, 0.08), (x, STOREY / 2, 0.04), bm=bm, mat_index=1)
    kit.box_bm((BAY, 0.12, 0.1), (0, STOREY - 0.06, 0.05), bm=bm, mat_index=1)
    return ["curtain", "metal"]


def corner(bm, m):
    kit.box_bm((THICK + 0.1, STOREY, THICK + 0.1), (0, STOREY / 2, -THICK / 2), bm=bm, mat_index=0)
    return ["stone"]


def parapet(bm, m):
    kit.box_bm((BAY, 0.6, THICK), (0, 0.3, -THICK / 2), bm=bm, mat_index=0)
    kit.box_bm((BAY, 0.08, THICK + 0.1), (0, 0.64, -THICK / 2), bm=bm, mat_index=1)
    return ["brick", "stone"]


def cornice(bm, m):
    kit.box_bm((BAY, 0.5, THICK), (0, 0.25, -THICK / 2), bm=bm, mat_index=0)
    kit.box_bm((BAY, 0.12, THICK + 0.25), (0, 0.5, -THICK / 2 + 0.12), bm=bm, mat_index=1)
    kit.box_bm((BAY, 0.1, THICK + 0.12), (0, 0.38, -THICK / 2 + 0.06), bm=bm, mat_index=1)
    return ["plaster", "stone"]


# Far stand-ins for the plain pieces: only the faces seen from the street or from above;
# the backs of walls face into the building and their ends meet neighbours or corner posts.
def facade_plain_lod(wall_mat):
    def build(bm, m):
        face(bm, (-BAY / 2, 0, BAY / 2, STOREY), 0)
        return [wall_mat]
    return build


def parapet_lod(bm, m):
    face(bm, (-BAY / 2, 0, BAY / 2, 0.6), 0)
    face(bm, (-BAY / 2, 0, BAY / 2, 0.6), 0, z=-THICK, facing=-1)
    face(bm, (-BAY / 2, 0.6, BAY / 2, 0.68), 1, z=0.05)
    level(bm, 0.68, -THICK - 0.05, 0.05, 1)
    return ["brick", "stone"]


def cornice_lod(bm, m):
    face(bm, (-BAY / 2, 0, BAY / 2, 0.44), 0)
    face(bm, (-BAY / 2, 0, BAY / 2, 0.5), 0, z=-THICK, facing=-1)
    face(bm, (-BAY / 2, 0.44, BAY / 2, 0.56), 1, z=0.245)
    level(bm, 0.56, -THICK - 0.005, 0.245, 1)
    level(bm, 0.44, 0.0, 0.245, 1, facing=-1)
    return ["plaster", "stone"]


def roof_flat_lod(bm, m):
    level(bm, 0.15, -BAY / 2, BAY / 2, 0)
    return ["roof"]


def roof_flat(bm, m):
    kit.box_bm((BAY, 0.15, BAY), (0, 0.075, 0), bm=bm, mat_index=0)
    return ["roof"]


def roof_flat_unit(bm, m):
    kit.box_bm((BAY, 0.15, BAY), (0, 0.075, 0), bm=bm, mat_index=0)
    kit.box_bm((1.2, 0.7, 0.9), (0.3, 0.5, -0.2), bm=bm, mat_index=1)
    kit.box_bm((0.5, 0.12, 0.5), (0.3, 0.91, -0.2), bm=bm, mat_index=1)
    kit.box_bm((0.25, 1.1, 0.25), (-0.9, 0.7, 0.9), bm=bm, mat_index=1)
    return ["roof", "metal"]


def roof_pitched(bm, m):
    """A 3 m length of gable roof over a 6 m deep building (x along the ridge), 40 degree slopes
    with a 0.3 m overhang; a builder sets two rows of facades 6 m apart under it."""
    half, rise = 3.0 + 0.3, 2.5
    for s in (-1, 1):
        slope = bmesh.new()
        kit.box_bm((BAY, 0.12, (half ** 2 + rise ** 2) ** 0.5), (0, 0, 0), bm=slope, mat_index=0)
        angle = math.atan2(rise, half)
        bmesh.ops.rotate(slope, verts=slope.verts, cent=kit.g(0, 0, 0), matrix=Matrix.Rotation(s * angle, 3, "X"))
        bmesh.ops.translate(slope, verts=slope.verts, vec=kit.g(0, rise / 2, s * half / 2))
        kit.merge_bm(bm, slope)
    # the gable's underside, so the roof reads as solid from below and at the ends
    gable = bmesh.new()
    verts = [gable.verts.new(kit.g(x, y, z)) for x in (-BAY / 2, BAY / 2)
             for y, z in ((0, -3.0), (0, 3.0), (rise - 0.25, 0))]
    gable.faces.new(verts[:3])
    gable.faces.new(list(reversed(verts[3:])))
    for f in gable.faces:
        f.material_index = 1
    kit.merge_bm(bm, gable)
    kit.box_bm((BAY, 0.14, 0.2), (0, rise + 0.04, 0), bm=bm, mat_index=2)
    return ["tiles", "plaster", "stone"]


out = kit.out_dir()
os.makedirs(os.path.join(out, "buildings"), exist_ok=True)
PIECES = [
    ("facade_brick_window", "facade bay: brick with a window", facade_window("brick")),
    ("facade_brick_plain", "facade bay: plain brick", facade_plain("brick")),
    ("facade_brick_door", "ground-floor bay: brick with a door and step", facade_door("brick")),
    ("facade_plaster_window", "facade bay: painted render with a window (tint 'Wall Paint')",
     facade_window("plaster")),
    ("facade_plaster_plain", "facade bay: plain painted render", facade_plain("plaster")),
    ("facade_plaster_door", "ground-floor bay: painted render with a door", facade_door("plaster")),
    ("facade_glass", "facade bay: glass curtain wall for offices", curtain_wall),
    ("shopfront", "ground-floor bay: shop window, sign board and awning (tint 'Awning', 'Shop Sign')",
     storefront),
    ("corner_post", "corner post: covers the seam where two facades meet", corner),
    ("parapet_brick", "roof edge over a brick bay", parapet),
    ("cornice_plaster", "roof edge over a rendered bay", cornice),
    ("roof_flat", "flat roof cell 3 m x 3 m", roof_flat),
    ("roof_flat_unit", "flat roof cell with a plant unit and a vent", roof_flat_unit),
    ("roof_pitched", "3 m length of gable roof over a 6 m deep building", roof_pitched),
]
# Far stand-ins for the busiest pieces: the same outline and colours, flat.
STAND_INS = [
    ("facade_brick_window", facade_window_lod("brick")),
    ("facade_plaster_window", facade_window_lod("plaster")),
    ("facade_brick_door", facade_door_lod("brick")),
    ("facade_plaster_door", facade_door_lod("plaster")),
    ("shopfront", storefront_lod),
    ("facade_glass", curtain_wall_lod),
    ("facade_brick_plain", facade_plain_lod("brick")),
    ("facade_plaster_plain", facade_plain_lod("plaster")),
    ("parapet_brick", parapet_lod),
    ("cornice_plaster", cornice_lod),
    ("roof_flat", roof_flat_lod),
    ("roof_flat_unit", roof_flat_lod),
]
entries = [piece(name, purpose, build) for name, purpose, build in PIECES]
entries += [piece(name + "_lod", f"far stand-in for {name}", build, budget=60, stand_in_for=name)
            for name, build in STAND_INS]
kit.write_manifest(out, "buildings", entries)
