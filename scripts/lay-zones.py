#!/usr/bin/env python3
"""Lays surface zones on a generated level scene: each zone is a trigger box on its layer whose top sits
on the road (so tyre tracks land on it) and a thin coloured slab that shows it.

usage: lay-zones.py SCENE "kind from to, kind from to, ..."   (kind: ramp, mud or water; z in metres)
"""
import json
import sys

from levellib import box_mesh, road_height, road_points

LAYERS = {"water": 20, "mud": 21, "ramp": 22}
MUD_SURFACE_LAYER = 23  # the tyre tracks' probe sees only this thin slab on the road
MATERIALS = {"water": "Water", "mud": "Mud", "ramp": "RampZone"}
# Height of the trigger above the road: up into the car body, which rides about 1 m over the road.
TOPS = {"water": 1.5, "mud": 1.5, "ramp": 3.0}
ROAD_HALF_WIDTH = 14.0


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
    points = road_points(objects)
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
                 "fields": {"mesh": box_mesh(name, (2 * ROAD_HALF_WIDTH - 2, 0.02, length), -0.02 / 2, "yY")}},
                {"type": "engine::MeshRenderer", "enabled": True,
                 "fields": {"materials": [f"resources/Materials/{MATERIALS[kind]}"]}}] + surface_components})
    with open(path, "w") as out:
        out.write(dumps(scene) + "\n")


if __name__ == "__main__":
    main()
