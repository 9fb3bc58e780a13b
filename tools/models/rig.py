"""The people's shared skeleton, a skinned body built on it, and keyed clips.

Joint names are the same for every person, so one animation controller drives them all. A body
is a Skin-modifier stick figure on the joints (one subdivision), plus a head, hair and
accessories, weighted to the nearest bones by distance.
"""

import math

import bmesh
import bpy
from mathutils import Quaternion, Vector

import kit

JOINTS = ["Root", "Hips", "Spine", "Chest", "Neck", "Head",
          "Shoulder.L", "UpperArm.L", "ForeArm.L", "Hand.L",
          "Shoulder.R", "UpperArm.R", "ForeArm.R", "Hand.R",
          "Thigh.L", "Shin.L", "Foot.L", "Thigh.R", "Shin.R", "Foot.R"]
PARENT = {"Hips": "Root", "Spine": "Hips", "Chest": "Spine", "Neck": "Chest", "Head": "Neck",
          "Shoulder.L": "Chest", "UpperArm.L": "Shoulder.L", "ForeArm.L": "UpperArm.L", "Hand.L": "ForeArm.L",
          "Shoulder.R": "Chest", "UpperArm.R": "Shoulder.R", "ForeArm.R": "UpperArm.R", "Hand.R": "ForeArm.R",
          "Thigh.L": "Hips", "Shin.L": "Thigh.L", "Foot.L": "Shin.L",
          "Thigh.R": "Hips", "Shin.R": "Thigh.R", "Foot.R": "Shin.R"}

# Far stand-ins are built coarse: half the segments round each sphere, no subdivision.
coarse = False

# The seated pelvis, relative to the person's origin (their feet), in metres: a seat's node is
# where the feet go, its cushion 0.45 m up and 0.4 m back.
SEATED_HIPS = (0.0, 0.47, -0.40)


def layout(height, build=1.0, female=False):
    """Joint points (game frame, origin at the feet, facing +z) for a person. The character's
    left ("L") is the game's -x."""
    h, b = height, build
    shoulder = 0.115 * h * b * (0.92 if female else 1.0)
    hip = 0.052 * h * b * (1.1 if female else 1.0)
    child = h < 1.45
    head = 0.15 if child else 0.125  # children have larger heads for their height
    p = {
        "Root": (0, 0, 0), "Hips": (0, 0.53 * h, 0), "Spine": (0, 0.61 * h, 0), "Chest": (0, 0.7 * h, 0),
        "Neck": (0, (0.855 - (head - 0.125)) * h, 0), "Head": (0, (0.88 - (head - 0.125)) * h, 0),
        "HeadTop": (0, h, 0),
    }
    shoulder_y = p["Neck"][1] - 0.035 * h
    for side, s in (("L", -1), ("R", 1)):
        p[f"Shoulder.{side}"] = (s * 0.03 * h, shoulder_y, 0)
        p[f"UpperArm.{side}"] = (s * shoulder, shoulder_y, 0)
        p[f"ForeArm.{side}"] = (s * (shoulder + 0.025 * h), shoulder_y - 0.185 * h, 0)
        p[f"Hand.{side}"] = (s * (shoulder + 0.04 * h), shoulder_y - 0.35 * h, 0.01)
        p[f"HandTip.{side}"] = (s * (shoulder + 0.045 * h), shoulder_y - 0.43 * h, 0.015)
        p[f"Thigh.{side}"] = (s * hip, 0.51 * h, 0)
        p[f"Shin.{side}"] = (s * hip, 0.28 * h, 0.01)
        p[f"Foot.{side}"] = (s * hip, 0.045 * h, 0)
        p[f"Toe.{side}"] = (s * hip, 0.02 * h, 0.13 * h * 0.85)
    return p


TAILS = {"Root": "Hips", "Hips": "Spine", "Spine": "Chest", "Chest": "Neck", "Neck": "Head", "Head": "HeadTop"}
for _s in "LR":
    TAILS.update({f"Shoulder.{_s}": f"UpperArm.{_s}", f"UpperArm.{_s}": f"ForeArm.{_s}",
                  f"ForeArm.{_s}": f"Hand.{_s}", f"Hand.{_s}": f"HandTip.{_s}",
                  f"Thigh.{_s}": f"Shin.{_s}", f"Shin.{_s}": f"Foot.{_s}", f"Foot.{_s}": f"Toe.{_s}"})


def armature(name, points):
    """The skeleton as an armature object named `name` (the person's node)."""
    arm = bpy.data.armatures.new(name + " Skeleton")
    obj = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for joint in JOINTS:
        bone = arm.edit_bones.new(joint)
        bone.head = kit.g(*points[joint])
        tail = kit.g(*points[TAILS[joint]])
        if joint == "Root":
            tail = kit.g(0, 0.1, 0)
        bone.tail = tail
        bone.align_roll(Vector((0, -1, 0)) if abs((tail - bone.head).normalized().y) < 0.9 else Vector((0, 0, 1)))
    for joint, parent in PARENT.items():
        arm.edit_bones[joint].parent = arm.edit_bones[parent]
        arm.edit_bones[joint].use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-9)))
    return (p - (a + ab * t)).length


def weigh(body, arm, rigid=None):
    """Vertex groups from distance to the bones: the nearest bone, blended with its parent or
    child when close to both. `rigid` maps a vertex index set to a bone (accessories)."""
    segs = {b.name: (b.head_local.copy(), b.tail_local.copy()) for b in arm.data.bones if b.name != "Root"}
    groups = {name: body.vertex_groups.new(name=name) for name in JOINTS}
    related = {n: {PARENT.get(n)} | {c for c, p in PARENT.items() if p == n} for n in JOINTS}
    pinned = {}
    for bone, indices in (rigid or {}).items():
        for i in indices:
            pinned[i] = bone
    for v in body.data.vertices:
        if v.index in pinned:
            groups[pinned[v.index]].add([v.index], 1.0, "REPLACE")
            continue
        d = sorted((segment_distance(v.co, a, b), n) for n, (a, b) in segs.items())
        (d0, n0) = d[0]
        partner = next(((di, ni) for di, ni in d[1:4] if ni in related[n0]), None)
        if partner is None or partner[0] > d0 + 0.06:
            groups[n0].add([v.index], 1.0, "REPLACE")
            continue
        w = 0.5 + 0.5 * min(1.0, (partner[0] - d0) / 0.06)
        groups[n0].add([v.index], w, "REPLACE")
        groups[partner[1]].add([v.index], 1.0 - w, "REPLACE")
    mod = body.modifiers.new("Skeleton", "ARMATURE")
    mod.object = arm
    body.parent = arm


def stick_body(name, points, radii):
    """The body: a Skin-modifier figure through the joints, subdivided once, applied."""
    order = ["Hips", "Spine", "Chest", "Neck", "Head"]
    edges = [("Hips", "Spine"), ("Spine", "Chest"), ("Chest", "Neck"), ("Neck", "Head")]
    for s in "LR":
        order += [f"UpperArm.{s}", f"ForeArm.{s}", f"Hand.{s}", f"HandTip.{s}",
                  f"Thigh.{s}", f"Shin.{s}", f"Foot.{s}", f"Toe.{s}"]
        edges += [("Chest", f"UpperArm.{s}"), (f"UpperArm.{s}", f"ForeArm.{s}"), (f"ForeArm.{s}", f"Hand.{s}"),
                  (f"Hand.{s}", f"HandTip.{s}"), ("Hips", f"Thigh.{s}"), (f"Thigh.{s}", f"Shin.{s}"),
                  (f"Shin.{s}", f"Foot.{s}"), (f"Foot.{s}", f"Toe.{s}")]
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([kit.g(*points[j]) for j in order], [(order.index(a), order.index(b)) for a, b in edges], [])
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.use_smooth_shade = True
    for i, j in enumerate(order):
        rx, ry = radii[j]
        sv = mesh.skin_vertices[0].data[i]
        sv.radius = (rx, ry)  # Blender x (across) and y (front to back)
        sv.use_root = j == "Hips"
    if not coarse:
        sub = obj.modifiers.new("Smooth", "SUBSURF")
        sub.levels = 1
        sub.render_levels = 1
    kit.apply_modifiers([obj])
    return obj


def _rest_rotation(arm, bone):
    return arm.data.bones[bone].matrix_local.to_3x3().to_quaternion()


def pose_rotation(arm, bone, pitch=0.0, yaw=0.0, roll=0.0):
    """A bone's local rotation for a turn given in the game frame at rest: `pitch` swings the
    bone's far end forward (a hanging limb's hand or foot, an upright bone's top: the chest
    leans forward), in degrees about the person's left-right axis; `yaw` turns it to the
    person's left, `roll` tips it to the person's right."""
    rest_bone = arm.data.bones[bone]
    upright = (rest_bone.tail_local - rest_bone.head_local).z > 0
    world = (Quaternion(Vector((0, 0, 1)), math.radians(yaw)) @
             Quaternion(Vector((1, 0, 0)), math.radians(pitch if upright else -pitch)) @
             Quaternion(Vector((0, 1, 0)), math.radians(-roll)))
    rest = _rest_rotation(arm, bone)
    return rest.inverted() @ world @ rest


def pose_offset(arm, bone, offset):
    """A bone's local location for a move given in the game frame."""
    rest = arm.data.bones[bone].matrix_local.to_3x3()
    return rest.inverted() @ kit.g(*offset)


def clip(arm, name, keys, fps=30):
    """Keys an action from [(seconds, {bone: (pitch, yaw, roll)}, hips_offset)] and stores it on
    its own NLA track, which the exporter writes as a glTF animation of the same name."""
    action = bpy.data.actions.new(name)
    arm.animation_data_create()
    arm.animation_data.action = action
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    for t, rot, hips in keys:
        frame = round(t * fps)
        for pb in arm.pose.bones:
            pb.rotation_quaternion = pose_rotation(arm, pb.name, *rot.get(pb.name, (0, 0, 0)))
            pb.location = pose_offset(arm, pb.name, hips) if pb.name == "Hips" else Vector()
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=pb.name)
            pb.keyframe_insert("location", frame=frame, group=pb.name)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "BEZIER"
            kp.handle_left_type = kp.handle_right_type = "AUTO_CLAMPED"
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, int(keys[0][0] * fps), action)
    arm.animation_data.action = None
    for pb in arm.pose.bones:  # back to the rest pose, which the mesh is exported in
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    return action


def sphere_bm(radius, centre, scale=(1, 1, 1), segments=10, rings=7, bm=None, mat_index=0):
    bm = bm or bmesh.new()
    if coarse:
        segments, rings = max(4, segments // 2), max(3, rings // 2)
    verts = bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=radius)["verts"]
    bmesh.ops.scale(bm, vec=Vector((scale[0], scale[2], scale[1])), verts=verts)
    bmesh.ops.translate(bm, vec=kit.g(*centre), verts=verts)
    for f in {f for v in verts for f in v.link_faces}:
        f.material_index = mat_index
        f.smooth = True
    return bm
