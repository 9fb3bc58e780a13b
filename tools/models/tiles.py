"""Tileable ground and surface textures, written as PNG beside the models for the map builder
(the textures a model needs itself are embedded in its .glb).

Run: blender -b --factory-startup -P tools/models/tiles.py -- <out dir>
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import textures  # noqa: E402

TILES = [  # name, pixels, metres one tile covers
    ("asphalt", textures.asphalt(), 4.0),
    ("pavement", textures.pavement(), 2.0),
    ("grass", textures.grass(), 4.0),
    ("dirt", textures.dirt(), 4.0),
    ("brick", textures.brick(), 2.0),
    ("glass_facade", textures.glass_facade(), 6.0),
    ("bark", textures.bark(), 1.0),
    ("tyre_tread", textures.tread(), 1.0),
]

kit.reset()
out = kit.out_dir()
os.makedirs(os.path.join(out, "textures"), exist_ok=True)
entries = []
for name, pixels, metres in TILES:
    img = kit.image(name, pixels)
    img.filepath_raw = os.path.join(out, "textures", name + ".png")
    img.save()
    entries.append({"name": name, "file": f"textures/{name}.png", "tileMetres": metres,
                    "size": list(pixels.shape[:2])})
kit.write_manifest(out, "tiles", entries, section="textures")
print(f"tiles: {len(entries)} textures")
