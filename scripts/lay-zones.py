#!/usr/bin/env python3
"""Lays surface zones on a generated level scene: each zone is a trigger box on its layer whose top sits
on the road (so tyre tracks land on it) and a thin coloured slab that shows it.

usage: lay-zones.py SCENE "kind from to, kind from to, ..."   (kind: ramp, mud or water; z in metres)
"""
import json
import sys

LAYERS = {"water": 20, "mud": 21, "ramp": 22}
MUD_SURFACE_LAYER = 23  # the tyre tracks' probe sees only this thin slab on the road
MATERIALS = {"water": "Water", "mud": "Mud", "ramp": "RampZone"}
# Height of the trigger above the road: up into the car body, which rides about 1 m over the road.
TOPS = {"water": 1.5, "mud": 1.5, "ramp": 3.0}
ROAD_HALF_WIDTH = 14.0


def road_height(points, z):
    """The road's height at world z from the track's spline points (local z runs 40 m ahead)."""
    local = z + 40.0
    for (z0, y0), (z1, y1) in zip(points, points[1:]):
        if z0 <= local <= z1:
            return y0 + (y1 - y0) * (local - z0) / (z1 - z0)
    return points[-1][1]


def box_mesh(name, sx, sy, sz):
    x, y, z = sx / 2, sy / 2, sz / 2
    faces = [((0, 1, 0), [(-x, y, -z), (-x, y, z), (x, y, z), (x, y, -z)]),
             ((0, -1, 0), [(-x, -y, z), (-x, -y, -z), (x, -y, -z), (x, -y, z)])]
    vertices, normals, uv, triangles = [], [], [], []
    for i, (normal, quad) in enumerate(faces):
        for p in quad:
            vertices += [round(c, 4) for c in p]
            normals += list(normal)
        uv += [0, 0, 0, 1, 1, 1, 1, 0]
        triangles += [4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3]
    return {"name": name, "indexFormat": "UInt16", "vertices": vertices, "normals": normals, "tangents": [],
            "uv": uv, "colors": [], "triangles": triangles}


def dumps(value, indent=0):
    """JSON the way the scene files are written: scalar arrays on one line, everything else indented."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k, ensure_ascii=False)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def main():
    path, spec = sys.argv[1], sys.argv[2]
    scene = json.load(open(path))
    objects = scene["objects"]
    points = sorted((o["position"][2], o["position"][1]) for o in objects if o["name"].startswith("Point_"))
    for n, entry in enumerate(s.split() for s in spec.split(",")):
        kind, start, end = entry[0], float(entry[1]), float(entry[2])
        mid, length = (start + end) / 2, end - start
        h = max(road_height(points, start), road_height(points, mid), road_height(points, end))
        top = h + TOPS[kind]
        depth = 4.0
        name = f"{kind.capitalize()}Zone_{n}"
        objects.append({
            "name": name, "active": True, "layer": LAYERS[kind], "tag": "Untagged",
            "position": [0, top - depth / 2, mid], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
            "components": [{"type": "engine::BoxCollider", "enabled": True, "fields": {
                "isTrigger": True, "center": [0, 0, 0], "size": [2 * ROAD_HALF_WIDTH, depth, length]}}]})
        slab = h + (0.04 if kind != "water" else 0.15)
        surface_components = []
        if kind == "mud":
            surface_components.append({"type": "engine::BoxCollider", "enabled": True, "fields": {
                "isTrigger": True, "center": [0, 0, 0], "size": [2 * ROAD_HALF_WIDTH, 0.02, length]}})
        objects.append({
            "name": name + "_Surface", "parent": name, "active": True,
            "layer": MUD_SURFACE_LAYER if kind == "mud" else 0, "tag": "Untagged",
            "position": [0, slab - (top - depth / 2), 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
            "components": [
                {"type": "engine::MeshFilter", "enabled": True,
                 "fields": {"mesh": box_mesh(name, 2 * ROAD_HALF_WIDTH - 2, 0.02, length)}},
                {"type": "engine::MeshRenderer", "enabled": True,
                 "fields": {"materials": [f"resources/Materials/{MATERIALS[kind]}"]}}] + surface_components})
    with open(path, "w") as out:
        out.write(dumps(scene) + "\n")


if __name__ == "__main__":
    main()
