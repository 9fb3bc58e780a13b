"""The city bus: a 12 m low-floor bus laid out on the physics bus's dimensions (wheels, doors,
lamps, camera spots), with a see-through window band and a simple interior; and its far
stand-in, `city_bus_lod`: the same nodes, plainer (no bevels, fewer sides), whose furnishings
the game also shows whenever the eye is outside the bus.

Every part is a closed solid drawn one side; the parts that never move are merged into one
mesh per material, the furnishings under "Interior".

Run: blender -b --factory-startup -P tools/models/bus.py -- <out dir>
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
import bpy  # noqa: E402
from mathutils import Matrix  # noqa: E402

import kit  # noqa: E402
import parts  # noqa: E402
import textures  # noqa: E402

LENGTH, WIDTH = 12.0, 2.55
FLOOR, ROOF = 0.35, 3.1           # underside of the body, roof height
SILL, HEADER = 1.2, 2.68          # window band
REAR_SILL = 1.75                  # the back window sits over the engine bay
DECK = 0.47                       # top of the interior floor
FRONT_AXLE, REAR_AXLE = 3.3, -2.6
WHEEL_RADIUS = 0.5
FRONT_TRACK, OUTER_REAR, INNER_REAR = 1.05, 1.05, 0.74
DOORS = {"Front Door": 4.9, "Rear Door": -0.6}  # door centres along z, on the right side
DOOR_WIDTH, DOOR_TOP = 1.2, 2.6
STEERING_TILT = 40.0  # degrees about x (the game's convention: positive pitches its axis down)
LAMP_FRONT, LAMP_REAR = 6.03, -6.03
HALF_W, HALF_L = WIDTH / 2, LENGTH / 2

# ---- materials
# Glass is one-sided like everything else: a pane's two faces no longer both tint what is
# seen through it, so each pane carries the tint its two faces gave together.


def materials():
    tread = kit.image("Tyre Tread", textures.tread())
    sign = kit.image("Destination", textures.dot_matrix("12 CITY CENTRE", 16))
    return {
        "primary": kit.material("Paint Primary", (0.95, 0.70, 0.05), rough=0.3),
        "secondary": kit.material("Paint Secondary", (0.95, 0.70, 0.05), rough=0.3),
        "roof": kit.material("Roof Paint", (0.86, 0.87, 0.86), rough=0.45),
        "trim": kit.material("Trim", (0.03, 0.03, 0.035), rough=0.25),
        "glass": kit.material("Glass", (0.12, 0.16, 0.2), rough=0.05, alpha=0.58),
        # the driver looks out through the windscreen: barely tinted, or the whole road darkens
        "windscreen": kit.material("Windscreen Glass", (0.6, 0.7, 0.78), rough=0.05, alpha=0.22),
        "bumper": kit.material("Bumper", (0.12, 0.12, 0.13), rough=0.6),
        "tyre": kit.material("Tyre", (0.1, 0.1, 0.1), rough=0.9, texture=tread),
        "rim": kit.material("Rim", (0.75, 0.76, 0.78), rough=0.3, metal=1.0),
        "hub": kit.material("Hub", (0.25, 0.25, 0.27), rough=0.4, metal=1.0),
        "seat": kit.material("Seat Fabric", (0.1, 0.22, 0.5), rough=0.9),
        "frame": kit.material("Seat Frame", (0.55, 0.56, 0.58), rough=0.4, metal=1.0),
        "pole": kit.material("Pole", (0.95, 0.75, 0.1), rough=0.35),
        "floor": kit.material("Floor", (0.3, 0.31, 0.33), rough=0.85),
        # the ceiling faces down, away from the sun and sky: a faint glow stands in for the
        # saloon's own lighting, and the light strips glow fully
        "ceiling": kit.material("Ceiling", (0.85, 0.86, 0.86), rough=0.7, emission=(0.32, 0.32, 0.31)),
        "strip": kit.material("Ceiling Light", (0.95, 0.95, 0.9), rough=0.3, emission=(0.9, 0.9, 0.84)),
        "dash": kit.material("Dashboard", (0.3, 0.3, 0.32), rough=0.6),
        "dash top": kit.material("Dashboard Top", (0.08, 0.08, 0.09), rough=0.9),
        "wheel": kit.material("Steering Wheel", (0.07, 0.07, 0.08), rough=0.5),
        "sign": kit.material("Destination Display", (1, 1, 1), rough=0.5, emission=(0, 0, 0), texture=sign),
        "head": kit.material("Lamp Head", (0.9, 0.92, 0.95), rough=0.1, emission=(0, 0, 0)),
        "brake": kit.material("Lamp Brake", (0.5, 0.03, 0.03), rough=0.1, emission=(0, 0, 0)),
        "tail": kit.material("Lamp Tail", (0.35, 0.02, 0.02), rough=0.1, emission=(0, 0, 0)),
        "reverse": kit.material("Lamp Reverse", (0.85, 0.85, 0.85), rough=0.1, emission=(0, 0, 0)),
        "indicator": kit.material("Lamp Indicator", (0.7, 0.38, 0.04), rough=0.1, emission=(0, 0, 0)),
        "mirror": kit.material("Mirror Glass", (0.6, 0.65, 0.7), rough=0.05, metal=1.0),
    }


def one_sided(mats):
    for m in mats.values():
        m.use_backface_culling = True
    return mats


M = {}
root = None


def body(far):
    # Lower body: a bevelled tub (open above the floor so the interior shows through the
    # windows) with wheel arches and door openings cut out.
    lower = kit.box("Body Primary", (WIDTH, SILL - FLOOR, LENGTH), (0, (FLOOR + SILL) / 2, 0), M["primary"],
                    parent=root)
    kit.bevel_mod(lower, 0.12, 1 if far else 3)
    kit.apply_modifiers([lower])
    cy = (FLOOR + SILL) / 2
    cutters = [kit.box_bm((WIDTH - 0.1, 2.0, LENGTH - 0.1), (0, DECK - cy + 1.0, 0))]
    for z in (FRONT_AXLE, REAR_AXLE):
        cutters.append(kit.cylinder_bm(0.64, WIDTH + 0.4, sides=14 if far else 28, axis="x",
                                       centre=(0, WHEEL_RADIUS - cy, z)))
    for z in DOORS.values():
        cutters.append(kit.box_bm((0.4, 2.0, DOOR_WIDTH), (HALF_W, DECK - 0.1 - cy + 1.0, z)))
    parts.cut(lower, cutters)
    kit.smooth(lower, 35)

    # Wheel wells: dark liners so the arches read as deep
    wells = bmesh.new()
    for z, half in ((FRONT_AXLE, FRONT_TRACK - 0.2), (REAR_AXLE, INNER_REAR - 0.2)):
        kit.box_bm((WIDTH - 0.12, 0.1, 1.3), (0, 1.13, z), bm=wells)
        for s in (-1, 1):
            kit.box_bm((0.04, 0.7, 1.3), (s * half, 0.8, z), bm=wells)
    kit.mesh_object("Wheel Wells", wells, [M["bumper"]], parent=root)

    # Roof: a well-rounded white cap over the window band, with the climate unit on top. It
    # keeps its white whatever the livery: the chase view looks down on it.
    roof = kit.box("Roof", (WIDTH, ROOF - HEADER, LENGTH), (0, (HEADER + ROOF) / 2, 0),
                   M["roof"], bevel=0.2, segments=2 if far else 4, parent=root)
    kit.smooth(roof, 35)
    unit = kit.box("Roof Unit", (1.7, 0.24, 3.2), (0, ROOF + 0.11, -1.2), M["roof"], bevel=0.08,
                   segments=1 if far else 2, parent=root)
    kit.smooth(unit, 35)
    hatches = bmesh.new()
    for z in (3.4, -4.4):
        kit.box_bm((0.75, 0.06, 0.75), (0, ROOF + 0.02, z), bm=hatches)
    kit.mesh_object("Roof Hatches", hatches, [M["bumper"]], parent=root)
    # The engine bay's cover fills the back up to the rear window, in the livery's second paint:
    # seen from behind, the bus is its colour rather than a dark hole.
    cover = kit.box("Body Secondary", (WIDTH - 0.2, REAR_SILL - SILL + 0.04, 0.08),
                    (0, (SILL + REAR_SILL) / 2 - 0.02, -HALF_L + 0.04), M["secondary"],
                    bevel=0.0 if far else 0.03, segments=2, parent=root)
    kit.smooth(cover, 35)

    # Window band: black pillars, glass between; the glass is see-through.
    band_h = HEADER - SILL
    pillars = bmesh.new()
    for sx in (-1, 1):  # corner posts: slim at the front, where the driver looks past them
        kit.box_bm((0.06, band_h, 0.08), (sx * (HALF_W - 0.05), SILL + band_h / 2, HALF_L - 0.06), bm=pillars)
        kit.box_bm((0.16, band_h, 0.22), (sx * (HALF_W - 0.09), SILL + band_h / 2, -HALF_L + 0.12), bm=pillars)
    # the driver's window runs from the corner post back past the driver's shoulder
    left_posts = [4.25, 3.2, 1.6, 0.0, -1.6, -3.2, -4.7]
    right_posts = [4.3, 3.0, 1.6, 0.0, -1.2, -2.9, -4.6]
    for z in left_posts:
        kit.box_bm((0.06, band_h, 0.1), (-HALF_W + 0.03, SILL + band_h / 2, z), bm=pillars)
    for z in right_posts:
        kit.box_bm((0.06, band_h, 0.1), (HALF_W - 0.03, SILL + band_h / 2, z), bm=pillars)
    for z in DOORS.values():  # door frames
        for dz in (-DOOR_WIDTH / 2 - 0.04, DOOR_WIDTH / 2 + 0.04):
            kit.box_bm((0.08, DOOR_TOP - DECK, 0.08), (HALF_W - 0.04, (DOOR_TOP + DECK) / 2, z + dz), bm=pillars)
    for x, tilt in ((-0.55, 6), (0.45, 6)):  # wiper blades parked along the windscreen's foot
        blade = kit.box_bm((0.85, 0.025, 0.02), (x, 1.24, HALF_L + 0.005))
        bmesh.ops.rotate(blade, verts=blade.verts, cent=kit.g(x, 1.24, HALF_L), matrix=_rot_z(math.radians(tilt)))
        kit.merge_bm(pillars, blade)
    kit.mesh_object("Pillars", pillars, [M["trim"]], parent=root)

    glass = bmesh.new()
    mid = SILL + band_h / 2
    kit.box_bm((0.02, band_h - 0.02, LENGTH - 0.3), (-HALF_W + 0.02, mid, 0), bm=glass)
    spans = [(DOORS["Front Door"] + DOOR_WIDTH / 2 + 0.05, HALF_L - 0.22),
             (DOORS["Rear Door"] + DOOR_WIDTH / 2 + 0.05, DOORS["Front Door"] - DOOR_WIDTH / 2 - 0.05),
             (-HALF_L + 0.22, DOORS["Rear Door"] - DOOR_WIDTH / 2 - 0.05)]
    for z0, z1 in spans:
        kit.box_bm((0.02, band_h - 0.02, z1 - z0), (HALF_W - 0.02, mid, (z0 + z1) / 2), bm=glass)
    # the back window over the engine cover, and the windscreen from pillar to pillar, down to
    # the bumper line
    kit.box_bm((WIDTH - 0.3, HEADER - REAR_SILL, 0.02), (0, (HEADER + REAR_SILL) / 2, -HALF_L + 0.03), bm=glass)
    kit.box_bm((WIDTH - 0.16, HEADER - 1.15, 0.02), (0, (HEADER + 1.15) / 2, HALF_L - 0.03), bm=glass,
               mat_index=1)
    kit.mesh_object("Windows", glass, [M["glass"], M["windscreen"]], parent=root)

    # Destination displays: front above the windscreen, a smaller one at the side door.
    disp = kit.box("Destination Display", (1.9, 0.26, 0.04), (0, 2.83, HALF_L + 0.01), M["sign"], parent=root)
    sign_uv(disp)
    side = kit.box("Side Destination Display", (0.04, 0.18, 1.1), (HALF_W + 0.01, 2.45, 2.3), M["sign"],
                   parent=root)
    sign_uv(side)

    for name, end in (("Front Bumper", 1), ("Rear Bumper", -1)):
        b = kit.box(name, (WIDTH + 0.04, 0.35, 0.16), (0, 0.55, end * (HALF_L + 0.04)), M["bumper"],
                    bevel=0.0 if far else 0.05, segments=2, parent=root)
        kit.smooth(b, 35)

    for name, s in (("Mirror Left", -1), ("Mirror Right", 1)):
        m = kit.empty(name, (s * (HALF_W - 0.05), 2.55, HALF_L - 0.25), parent=root)
        bm = bmesh.new()
        kit.box_bm((0.05, 0.05, 0.6), (s * 0.12, 0.0, 0.3), bm=bm)
        kit.box_bm((0.05, 0.45, 0.05), (s * 0.25, -0.2, 0.58), bm=bm)
        kit.box_bm((0.22, 0.36, 0.07), (s * 0.3, -0.5, 0.6), bm=bm)
        head = kit.mesh_object(name + " Body", bm, [M["trim"]], parent=m)
        if not far:
            kit.bevel_mod(head, 0.015, 1)
        mirror_glass(name + " Glass", (s * 0.3, -0.5, 0.6 - 0.035 - 0.003), m)


def mirror_glass(name, centre, parent):
    """The glass on the back of a mirror head, facing the driver: its texture runs from the
    bus's left to its right and from bottom to top as the driver sees it (the game shows the
    mirror camera's picture there)."""
    w, h = 0.19, 0.32
    bm = kit.box_bm((w, h, 0.004), centre)
    glass = kit.mesh_object(name, bm, [M["mirror"]], parent=parent)
    uv = glass.data.uv_layers.new(name="UVMap")
    for loop in glass.data.loops:
        co = glass.data.vertices[loop.vertex_index].co   # Blender axes: game x = -co.x, y = co.z
        uv.data[loop.index].uv = (0.5 + (-co.x - centre[0]) / w, 0.5 + (co.z - centre[1]) / h)


def sign_uv(obj):
    """Maps the sign image across the display's large faces."""
    mesh = obj.data
    uv = mesh.uv_layers.new(name="UVMap")
    xs = [v.co for v in mesh.vertices]
    for p in mesh.polygons:
        n = p.normal
        for li in p.loop_indices:
            co = xs[mesh.loops[li].vertex_index]
            if abs(n.y) > 0.5:   # front face (facing game z): u along Blender -x
                u = 0.5 + co.x / 1.9 * (1 if n.y < 0 else -1)
            else:
                u = 0.5 - co.y / 1.1 * (1 if n.x < 0 else -1)
            uv.data[li].uv = (u, 0.5 + co.z / (0.26 if abs(n.y) > 0.5 else 0.18))


def doors():
    """Two leaves a door, each hinged on its outer edge: turning a leaf about its local y by the
    manifest's angle swings it out of the opening."""
    for name, z in DOORS.items():
        door = kit.empty(name, (HALF_W - 0.03, DECK, z), parent=root)
        h = DOOR_TOP - DECK - 0.04
        w = DOOR_WIDTH / 2 - 0.02
        for leaf, hinge in (("Front", 1), ("Rear", -1)):
            pivot = (0, 0.02, hinge * (DOOR_WIDTH / 2 - 0.02))
            parts.pane(f"{name} Leaf {leaf}", (0.04, h, w), (0, 0.02 + h / 2, hinge * (DOOR_WIDTH / 4)),
                       M["trim"], M["glass"], parent=door, at=pivot)


WHEELS = [("Wheel Front Left", -FRONT_TRACK, FRONT_AXLE, True), ("Wheel Front Right", FRONT_TRACK, FRONT_AXLE, True),
          ("Wheel Rear Left", -OUTER_REAR, REAR_AXLE, True), ("Wheel Rear Right", OUTER_REAR, REAR_AXLE, True),
          ("Wheel Rear Left Inner", -INNER_REAR, REAR_AXLE, False),
          ("Wheel Rear Right Inner", INNER_REAR, REAR_AXLE, False)]


def wheels(far):
    # far away a wheel is a tyre on a plain disc: no nuts, the hub in the rim's metal
    mats = [M["tyre"], M["rim"]] if far else [M["tyre"], M["rim"], M["hub"]]
    for name, x, z, rim in WHEELS:
        parts.wheel(name, 1 if x > 0 else -1, mats, root, (x, WHEEL_RADIUS, z), radius=WHEEL_RADIUS,
                    rim=rim and not far, sides=14 if far else 22)


LAMPS = [  # name, material, game position, size
    ("Head Lamp Left", "head", (-0.85, 0.85, LAMP_FRONT), (0.45, 0.18)),
    ("Head Lamp Right", "head", (0.85, 0.85, LAMP_FRONT), (0.45, 0.18)),
    ("Indicator Front Left", "indicator", (-1.12, 0.85, LAMP_FRONT), (0.12, 0.18)),
    ("Indicator Front Right", "indicator", (1.12, 0.85, LAMP_FRONT), (0.12, 0.18)),
    ("Tail Lamp Left", "tail", (-1.05, 1.3, LAMP_REAR), (0.22, 0.16)),
    ("Tail Lamp Right", "tail", (1.05, 1.3, LAMP_REAR), (0.22, 0.16)),
    ("Brake Lamp Left", "brake", (-1.05, 1.1, LAMP_REAR), (0.22, 0.16)),
    ("Brake Lamp Right", "brake", (1.05, 1.1, LAMP_REAR), (0.22, 0.16)),
    ("Reversing Lamp Left", "reverse", (-0.7, 0.85, LAMP_REAR), (0.22, 0.14)),
    ("Reversing Lamp Right", "reverse", (0.7, 0.85, LAMP_REAR), (0.22, 0.14)),
    ("Indicator Rear Left", "indicator", (-1.05, 1.5, LAMP_REAR), (0.22, 0.14)),
    ("Indicator Rear Right", "indicator", (1.05, 1.5, LAMP_REAR), (0.22, 0.14)),
]


def lamps(far):
    for name, mat, at, (w, h) in LAMPS:
        lamp = kit.box(name, (w, h, 0.05), at, M[mat], bevel=0.0 if far else 0.03, segments=1, parent=root)
        kit.smooth(lamp, 35)


def interior(far):
    """The furnishings, under "Interior". The plain set (`far`) is what the game shows from
    outside: seats without frames, square poles."""
    group = kit.empty("Interior", parent=root)
    kit.box("Floor", (WIDTH - 0.12, 0.02, LENGTH - 0.14), (0, DECK + 0.01, 0), M["floor"], parent=group)
    # side linings below the windows, broken at the doors
    lining = bmesh.new()
    x = HALF_W - 0.07
    kit.box_bm((0.02, SILL - DECK, LENGTH - 0.7), (-x, (SILL + DECK) / 2, -0.25), bm=lining)
    edges = sorted([-HALF_L + 0.1, HALF_L - 0.6] + [z + s * DOOR_WIDTH / 2 for z in DOORS.values() for s in (-1, 1)])
    for z0, z1 in zip(edges[::2], edges[1::2]):
        kit.box_bm((0.02, SILL - DECK, z1 - z0), (x, (SILL + DECK) / 2, (z0 + z1) / 2), bm=lining)
    linings = kit.mesh_object("Linings", lining, [M["ceiling"]], parent=group)
    parts.cut(linings, [kit.cylinder_bm(0.66, WIDTH + 0.4, sides=10 if far else 20, axis="x",
                                        centre=(0, WHEEL_RADIUS, z)) for z in (FRONT_AXLE, REAR_AXLE)])
    kit.box("Ceiling", (WIDTH - 0.12, 0.03, LENGTH - 0.14), (0, HEADER - 0.02, 0), M["ceiling"], parent=group)
    strips = bmesh.new()
    for x in (-0.75, 0.75):
        kit.box_bm((0.16, 0.02, LENGTH - 2.4), (x, HEADER - 0.045, -0.6), bm=strips)
    kit.mesh_object("Ceiling Lights", strips, [M["strip"]], parent=group)

    # seats: origin on the floor where a seated passenger's feet go, facing forward
    seats = []
    rows_left = [3.6 - 0.85 * i for i in range(10)]
    rows_right = [3.45, 2.6, 1.75] + [-1.75, -2.6, -3.45, -4.3]
    for z in rows_left:
        seats += [(-0.93, z), (-0.5, z)]
    for z in rows_right:
        seats += [(0.5, z), (0.93, z)]
    seat_nodes = []
    for i, (x, z) in enumerate(sorted(seats, key=lambda s: (-s[1], s[0]))):
        node = kit.empty(f"Seat {i + 1:02d}", (x, DECK, z), parent=root)
        bm = bmesh.new()
        kit.box_bm((0.42, 0.1, 0.42), (0, 0.40, -0.38), bm=bm, mat_index=0)
        kit.box_bm((0.42, 0.55, 0.08), (0, 0.75, -0.6), bm=bm, mat_index=0)
        if not far:
            kit.box_bm((0.05, 0.35, 0.05), (0, 0.175, -0.38), bm=bm, mat_index=1)
            kit.box_bm((0.3, 0.03, 0.3), (0, 0.33, -0.38), bm=bm, mat_index=1)
        seat = kit.mesh_object(f"Seat {i + 1:02d} Body", bm, [M["seat"], M["frame"]], parent=node)
        if not far:
            kit.bevel_mod(seat, 0.03, 1)
        seat_nodes.append(node.name)

    # driver's place: seat, dashboard, steering wheel with its pivot at the hub
    driver = kit.empty("Driver Seat", (-0.75, DECK, 4.55), parent=root)
    bm = bmesh.new()
    kit.box_bm((0.5, 0.12, 0.5), (0, 0.45, 0), bm=bm)
    kit.box_bm((0.5, 0.7, 0.1), (0, 0.85, -0.28), bm=bm)
    kit.box_bm((0.12, 0.4, 0.12), (0, 0.2, 0), bm=bm, mat_index=1)
    d = kit.mesh_object("Driver Seat Body", bm, [M["seat"], M["frame"]], parent=driver)
    if not far:
        kit.bevel_mod(d, 0.04, 2)
    dash = kit.mesh_object("Dashboard", dashboard_bm(), [M["dash"], M["dash top"]], parent=group)
    if not far:
        kit.bevel_mod(dash, 0.025, 1)
    kit.smooth(dash, 35)
    kit.box("Driver Cab Wall", (0.04, 0.9, 1.0), (-0.3, DECK + 0.45, 4.2), M["frame"], bevel=0.0 if far else 0.01,
            parent=group)
    # the wheel lies tilted like a bus's, its top forward; the column runs from the hub down into
    # the dashboard along the wheel's axis
    sw = kit.empty("Steering Wheel", (-0.75, 1.55, 5.2), parent=root)
    column = kit.empty("Steering Column", (-0.75, 1.55, 5.2), parent=root)
    for node in (sw, column):
        node.rotation_euler.x = math.radians(STEERING_TILT)
    kit.box("Steering Column Tube", (0.08, 0.08, 0.5), (0, 0, 0.3), M["dash"], parent=column)
    bm = bmesh.new()
    # rim in the node's x-y plane; the wheel turns about its local z (the column)
    ring = [(0.0, 0.2), (0.02, 0.215), (0.0, 0.23), (-0.02, 0.215)]
    parts.lathe_bm(ring, 12 if far else 24, axis="z", bm=bm)
    for t in (0, 2 * math.pi / 3, 4 * math.pi / 3):
        spoke_at = (0.1 * math.sin(t), -0.1 * math.cos(t), 0.0)
        spoke = kit.box_bm((0.03, 0.2, 0.015), spoke_at)
        # rotate the spoke about the column
        bmesh.ops.rotate(spoke, verts=spoke.verts, cent=kit.g(*spoke_at), matrix=_rot_z(t))
        kit.merge_bm(bm, spoke)
    kit.cylinder_bm(0.05, 0.04, sides=6 if far else 12, axis="z", bm=bm)
    parts.finish_normals(bm)
    wheel = kit.mesh_object("Steering Wheel Rim", bm, [M["wheel"]], parent=sw)
    kit.smooth(wheel, 50)

    # poles and grab rails
    poles = bmesh.new()
    sides = 4 if far else 8
    for x, z in ((0.3, 4.2), (-0.28, 3.9), (0.3, 1.2), (-0.28, 0.8), (0.3, -1.3), (0.3, 0.1), (-0.28, -2.0),
                 (-0.28, -4.0), (0.3, -3.0)):
        kit.cylinder_bm(0.02, HEADER - DECK, sides=sides, axis="y", centre=(x, (HEADER + DECK) / 2, z), bm=poles)
    for x in (-0.28, 0.3):
        kit.cylinder_bm(0.018, LENGTH - 2.6, sides=sides, axis="z", centre=(x, HEADER - 0.25, -0.5), bm=poles)
    p = kit.mesh_object("Poles", poles, [M["pole"]], parent=group)
    kit.smooth(p, 60)
    return seat_nodes


def dashboard_bm():
    """A low shelf under the windscreen, so the driver sees the road close in front, and the
    instrument binnacle behind the wheel, its face tipped up toward the driver under a hood."""
    bm = bmesh.new()
    kit.box_bm((WIDTH - 0.2, 0.42, 0.5), (0, 0.99, HALF_L - 0.3), bm=bm)
    kit.box_bm((WIDTH - 0.22, 0.03, 0.52), (0, 1.215, HALF_L - 0.31), bm=bm, mat_index=1)
    binnacle = kit.box_bm((0.7, 0.3, 0.28), (-0.75, 1.22, 5.42))
    bmesh.ops.rotate(binnacle, verts=binnacle.verts, cent=kit.g(-0.75, 1.22, 5.42),
                     matrix=Matrix.Rotation(math.radians(-20), 3, "X"))
    kit.merge_bm(bm, binnacle)
    kit.box_bm((0.76, 0.035, 0.3), (-0.75, 1.39, 5.4), bm=bm, mat_index=1)
    return bm


def _rot_z(t):
    return Matrix.Rotation(t, 3, "Y")  # turning about game z, which is Blender -Y


def markers():
    kit.empty("CamPos_1", (4.5, 2.2, 7.5), parent=root)
    kit.empty("CamPos_2", (-3.5, 3.5, -9.0), parent=root)
    kit.empty("InteriorView", (0.0, 2.2, 3.5), parent=root)
    kit.empty("Exhaust", (0.8, 0.3, -HALF_L - 0.05), parent=root)


# The parts that never move, merged into one mesh per material: merged name, parent, the
# sharp-edge angle its smooth faces keep, and the parts. Lamps, doors, wheels, the steering
# wheel, the paint parts and the mirror glass stay apart: the game moves, lights or paints them.
MERGED = [
    ("Roof", "City Bus", 35, ["Roof", "Roof Unit"]),
    ("Bumpers", "City Bus", 35, ["Front Bumper", "Rear Bumper", "Wheel Wells", "Roof Hatches"]),
    ("Pillars", "City Bus", 35, ["Pillars", "Mirror Left Body", "Mirror Right Body"]),
    ("Destination Display", "City Bus", 35, ["Destination Display", "Side Destination Display"]),
    ("Cabin", "Interior", 35, ["Ceiling", "Linings"]),
    ("Dashboard", "Interior", 35, ["Dashboard", "Steering Column Tube"]),
    ("Seats", "Interior", 35, ["Driver Seat Body", "Driver Cab Wall"] + [f"Seat {i:02d} Body" for i in range(1, 35)]),
]


def merge_static():
    for name, parent, angle, names in MERGED:
        kit.merge([bpy.data.objects[n] for n in names], name, bpy.data.objects[parent], angle)


def build(far):
    global M, root
    kit.reset()
    M = one_sided(materials())
    root = kit.empty("City Bus")
    body(far)
    doors()
    wheels(far)
    lamps(far)
    seat_names = interior(far)
    if not far:
        markers()
    merge_static()
    meshes = [o for o in bpy.data.objects if o.type == "MESH"]
    kit.apply_modifiers(meshes)
    kit.ambient_occlusion(meshes, ground=0.0, reach=1.6)
    return seat_names


out = kit.out_dir()
seat_names = build(far=False)
kit.export(os.path.join(out, "city_bus.glb"))
tris = kit.exported_triangles(os.path.join(out, "city_bus.glb"))
build(far=True)
kit.export(os.path.join(out, "city_bus_lod.glb"))
far_tris = kit.exported_triangles(os.path.join(out, "city_bus_lod.glb"))
kit.write_manifest(out, "bus", [{
    "name": "city_bus",
    "file": "city_bus.glb",
    "purpose": "the player's city bus; the two paint materials take the livery",
    "triangles": tris,
    "budget": 20000,
    "paint": {"primary": "Paint Primary", "secondary": "Paint Secondary"},
    "nodes": {
        "body": ["Body Primary", "Body Secondary", "Windows", "Roof", "Bumpers", "Pillars", "Mirror Left",
                 "Mirror Right", "Destination Display"],
        "wheels": [name for name, *_ in WHEELS],
        "doors": [{"node": name, "leaves": [{"node": f"{name} Leaf Front", "openDegrees": -95},
                                            {"node": f"{name} Leaf Rear", "openDegrees": 95}]}
                  for name in DOORS],
        "lamps": [name for name, *_ in LAMPS],
        "seats": seat_names,
        "interior": ["Interior", "Driver Seat", "Steering Wheel", "Dashboard", "Poles", "Seats", "Cabin"],
        "markers": ["CamPos_1", "CamPos_2", "InteriorView", "Exhaust"],
        "mirrors": ["Mirror Left Glass", "Mirror Right Glass"],
    },
    "notes": ("Door leaves open by turning about their local y by openDegrees (the game's "
              "convention: positive turns +z toward +x). The steering wheel turns about its local z. "
              "A seat node is where a seated passenger's feet go, facing forward. Wheel nodes sit at "
              "the hub, 0.5 m up; lamp nodes at the lens. Mirror glass faces back toward the driver, its "
              "texture across it as the driver sees it. The furnishings are the meshes under Interior, "
              "in the bus's own frame."),
    "animations": [],
}, {
    "name": "city_bus_lod",
    "file": "city_bus_lod.glb",
    "purpose": "the bus far away, and its furnishings seen from outside",
    "triangles": far_tris,
    "budget": 8000,
    "nodes": {"named": ["City Bus", "Interior", "Seats", "Body Primary"] + [name for name, *_ in WHEELS]},
    "animations": [],
}])
print(f"city_bus: {tris} triangles")
print(f"city_bus_lod: {far_tris} triangles")
