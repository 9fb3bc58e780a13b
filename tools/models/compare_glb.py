"""Compares two .glb files up to a tolerance: Blender's smooth normals can differ in the last
bit between runs, which also reorders the exporter's vertices. Everything but the binary
buffers must match exactly; each primitive's triangles (positions exact, every other attribute
within TOLERANCE) must match as a set; animation samples must match within TOLERANCE.

Usage: python3 compare_glb.py a.glb b.glb   (exit 0 when alike, 1 with the first difference)
"""

import json
import struct
import sys
from array import array

TOLERANCE = 1e-5
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
TYPES = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, _, _ = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise ValueError(f"{path}: not a glTF binary")
    length, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + length])
    rest = 20 + length
    blob = data[rest + 8:] if rest < len(data) else b""
    return doc, blob


def accessor(doc, blob, index):
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    n = COMPONENTS[acc["type"]]
    values = array(TYPES[acc["componentType"]])
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    values.frombytes(blob[start:start + acc["count"] * n * values.itemsize])
    return [tuple(values[i * n:(i + 1) * n]) for i in range(acc["count"])]


def structure(doc):
    """The document without buffer layout, which follows the vertex order."""
    doc = json.loads(json.dumps(doc))
    for key in ("accessors", "bufferViews", "buffers"):
        doc.pop(key, None)
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            prim["attributes"] = sorted(prim["attributes"])
            prim.pop("indices", None)
    for anim in doc.get("animations", []):
        for sampler in anim["samplers"]:
            sampler.pop("input", None)
            sampler.pop("output", None)
    for image in doc.get("images", []):
        image.pop("bufferView", None)
    for skin in doc.get("skins", []):
        skin.pop("inverseBindMatrices", None)
    return doc


def close(a, b):
    return len(a) == len(b) and all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def triangles(doc, blob, prim):
    attrs = {k: accessor(doc, blob, v) for k, v in prim["attributes"].items()}
    idx = [i[0] for i in accessor(doc, blob, prim["indices"])]
    names = ["POSITION"] + sorted(k for k in attrs if k != "POSITION")
    out = []
    for t in range(0, len(idx), 3):
        corners = sorted(tuple(attrs[k][i] for k in names) for i in idx[t:t + 3])
        out.append(corners)
    out.sort()
    return out


def compare(path_a, path_b):
    a, blob_a = load(path_a)
    b, blob_b = load(path_b)
    if structure(a) != structure(b):
        return "the document differs (nodes, meshes, materials or animations)"
    for m, (ma, mb) in enumerate(zip(a.get("meshes", []), b.get("meshes", []))):
        for p, (pa, pb) in enumerate(zip(ma["primitives"], mb["primitives"])):
            ta, tb = triangles(a, blob_a, pa), triangles(b, blob_b, pb)
            if len(ta) != len(tb):
                return f"mesh {ma['name']} primitive {p}: {len(ta)} triangles against {len(tb)}"
            for ca, cb in zip(ta, tb):
                for va, vb in zip(ca, cb):
                    if va[0] != vb[0] or not all(close(x, y) for x, y in zip(va[1:], vb[1:])):
                        return f"mesh {ma['name']} primitive {p}: a vertex differs"
    for aa, ab in zip(a.get("animations", []), b.get("animations", [])):
        for sa, sb in zip(aa["samplers"], ab["samplers"]):
            for key in ("input", "output"):
                xa, xb = accessor(a, blob_a, sa[key]), accessor(b, blob_b, sb[key])
                if len(xa) != len(xb) or not all(close(x, y) for x, y in zip(xa, xb)):
                    return f"animation {aa['name']}: samples differ"
    for ia, ib in zip(a.get("images", []), b.get("images", [])):
        va, vb = a["bufferViews"][ia["bufferView"]], b["bufferViews"][ib["bufferView"]]
        if blob_a[va.get("byteOffset", 0):][:va["byteLength"]] != blob_b[vb.get("byteOffset", 0):][:vb["byteLength"]]:
            return f"image {ia.get('name')} differs"
    for sa, sb in zip(a.get("skins", []), b.get("skins", [])):
        if not all(close(x, y) for x, y in zip(accessor(a, blob_a, sa["inverseBindMatrices"]),
                                               accessor(b, blob_b, sb["inverseBindMatrices"]))):
            return "a skin's bind matrices differ"
    return None


if __name__ == "__main__":
    problem = compare(sys.argv[1], sys.argv[2])
    if problem:
        print(problem)
        sys.exit(1)
