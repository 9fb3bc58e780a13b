"""Renders a quick Cycles look at exported models (not part of the build).

Run: blender -b --factory-startup -P tools/models/preview.py -- out.png WIDTH HEIGHT
     CAM_X CAM_Y CAM_Z AIM_X AIM_Y AIM_Z model.glb [model.glb@X,Z ...]
Positions are in the game's frame (x right, y up, z forward); `@X,Z` or `@X,Y,Z` places a model.
KB_POSE="Clip:seconds" poses the people in a clip; KB_LENS="16" sets the lens in mm (16 is about
the driver's view in the game).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import kit  # noqa: E402
import numpy as np  # noqa: E402

# Blender 3.4's glTF importer still uses numpy's removed alias.
np.bool = bool

args = sys.argv[sys.argv.index("--") + 1:]
out, w, h = args[0], int(args[1]), int(args[2])
cam = [float(v) for v in args[3:6]]
aim = [float(v) for v in args[6:9]]
kit.reset()
scene = bpy.context.scene
for placed in args[9:]:
    path, _, where = placed.partition("@")
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    if where:
        at = [float(v) for v in where.split(",")]
        x, y, z = at if len(at) == 3 else (at[0], 0.0, at[1])
        for o in set(bpy.data.objects) - before:
            if o.parent is None:
                o.location += kit.g(x, y, z)

# KB_POSE="Walk:0.25" shows each person at that clip and time (seconds)
pose = os.environ.get("KB_POSE")
if pose:
    clip, _, at = pose.partition(":")
    for o in bpy.data.objects:
        action = bpy.data.actions.get(f"{clip}_{o.name}")  # the importer names clips per object
        if o.type == "ARMATURE" and action:
            o.animation_data_create()
            o.animation_data.action = action
            for track in o.animation_data.nla_tracks:
                track.mute = True
    scene.frame_set(round(float(at or 0) * scene.render.fps))

bpy.ops.mesh.primitive_plane_add(size=200)
ground = bpy.context.object
mat = bpy.data.materials.new("Ground")
mat.use_nodes = True
mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.18, 0.19, 0.2, 1)
ground.data.materials.append(mat)

sun = bpy.data.objects.new("Sun", bpy.data.lights.new("Sun", "SUN"))
sun.data.energy = 3.5
sun.data.angle = math.radians(8)
sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(35))
scene.collection.objects.link(sun)
world = bpy.data.worlds.new("Sky")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.7, 0.9, 1)
world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.8
scene.world = world

camera = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
camera.location = kit.g(*cam)
camera.rotation_euler = (kit.g(*aim) - camera.location).to_track_quat("-Z", "Y").to_euler()
camera.data.lens = float(os.environ.get("KB_LENS", 35))
scene.collection.objects.link(camera)
scene.camera = camera

scene.render.engine = "CYCLES"
scene.cycles.samples = 24
scene.cycles.use_denoising = False
scene.render.resolution_x, scene.render.resolution_y = w, h
scene.render.film_transparent = False
scene.view_settings.view_transform = "Filmic"
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
print(Vector(cam), "->", out)
