#!/usr/bin/env python3
"""Writes content/templates/LevelLife_NAME.json for a generated level: walkers crossing the road and others
waiting on it, all in one random group drawn again every run, and a taxi ride, placed on the road's height along the track.
Usage: lay-level-life.py LEVEL-SCENE NAME "WALKER-Z ..." "WAITING-X WAITING-Z, ..." "TAXI-START-Z TAXI-END-Z"
The level's triggers sit on layer 2, which the car's ground casts leave out."""
import json
import sys

from levellib import box_mesh, road_height, road_points

LAYER = 2


def obj(name, parent=None, pos=(0, 0, 0), comps=(), layer=0):
    o = {"name": name}
    if parent:
        o["parent"] = parent
    o.update({"active": True, "layer": layer, "tag": "Untagged", "position": list(pos),
              "rotation": [0, 0, 0, 1], "scale": [1, 1, 1], "components": list(comps)})
    return o


def mesh(name, size, material):
    return [{"type": "engine::MeshFilter", "enabled": True, "fields": {"mesh": box_mesh(name, size, 0)}},
            {"type": "engine::MeshRenderer", "enabled": True,
             "fields": {"materials": ["resources/Materials/" + material]}}]


def walker(name, x, y, z, overrides):
    return {"name": name, "template": "templates/Walker", "parent": "LevelLife", "active": True, "layer": LAYER,
            "tag": "Untagged", "position": [x, y, z], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
            "overrides": overrides}


def main():
    level, name = sys.argv[1], sys.argv[2]
    walker_z = [float(z) for z in sys.argv[3].split()]
    waiting = [tuple(float(a) for a in pair.split()) for pair in sys.argv[4].split(",")]
    start_z, end_z = (float(a) for a in sys.argv[5].split())
    with open(level) as f:
        points = road_points(json.load(f)["objects"])
    objs = [obj("LevelLife")]
    group = []
    for i, z in enumerate(walker_z):
        x = -6 if i % 2 == 0 else 6  # they cross the road, alternating sides
        y = road_height(points, z)
        objs.append(obj(f"Walker{i}End", "LevelLife", (-x, y, z)))
        objs.append(walker(f"Walker{i}", x, y, z, [
            {"path": "", "component": "game::MovingObstacle", "field": "endPoint",
             "value": {"object": f"LevelLife/Walker{i}End", "component": "engine::Transform"}}]))
        group.append(f"LevelLife/Walker{i}")
    for i, (wait_x, wait_z) in enumerate(waiting):
        objs.append(walker(f"Waiting{i}", wait_x, road_height(points, wait_z), wait_z, [
            {"path": "", "component": "game::MovingObstacle", "field": "moveSpeed", "value": 0}]))
        objs[-1]["rotation"] = [0, 0.7071068, 0, 0.7071068]
        group.append(f"LevelLife/Waiting{i}")
    objs.append(obj("Obstacles", "LevelLife", comps=[{"type": "game::RandomObstacleEnable", "enabled": True,
                                                      "fields": {"obstacles": group,
                                                                 "minEnabled": len(group) - 1,
                                                                 "maxEnabled": len(group)}}]))

    def trigger():
        return {"type": "engine::BoxCollider", "enabled": True,
                "fields": {"isTrigger": True, "center": [0, 2, 0], "size": [12, 6, 2]}}
    objs.append(obj("TaxiEnd", "LevelLife", (0, road_height(points, end_z), end_z), layer=LAYER, comps=[
        trigger(), {"type": "game::TaxiEndPoint", "enabled": True, "fields": {
            "endVisual": "LevelLife/TaxiEnd/Marker",
            "passengerExitPoint": {"object": "LevelLife/TaxiEnd/Exit", "component": "engine::Transform"}}}]))
    objs.append(obj("Marker", "LevelLife/TaxiEnd", comps=mesh("TaxiEndMarker", (10, 0.08, 1.5), "TaxiMarker")))
    objs.append(obj("Exit", "LevelLife/TaxiEnd", (4, 0, 0)))
    objs.append(obj("TaxiStart", "LevelLife", (0, road_height(points, start_z), start_z), layer=LAYER, comps=[
        trigger(), {"type": "game::TaxiStartPoint", "enabled": True, "fields": {
            "endPoint": {"object": "LevelLife/TaxiEnd", "component": "game::TaxiEndPoint"},
            "passengerTemplate": "templates/Passenger",
            "passengerStandPoint": {"object": "LevelLife/TaxiStart/Stand", "component": "engine::Transform"},
            "startVisual": "LevelLife/TaxiStart/Marker",
            "gpsTrackObject": "LevelLife/RouteGuide"}}]))
    objs.append(obj("Stand", "LevelLife/TaxiStart", (4, 0, 0)))
    objs.append(obj("Marker", "LevelLife/TaxiStart", comps=mesh("TaxiStartMarker", (10, 0.08, 1.5), "TaxiMarker")))
    # The route guide runs ahead of the car while a passenger rides.
    objs.append(obj("RouteGuide", "LevelLife", comps=[{"type": "game::TaxiFollowBehindPlayer", "enabled": True,
                                                        "fields": {"distanceBehind": -12}}]))
    objs.append(obj("Arrow", "LevelLife/RouteGuide", (0, 0.3, 0), mesh("RouteArrow", (0.8, 0.08, 3), "TaxiMarker")))
    with open(f"content/templates/LevelLife_{name}.json", "w") as f:
        json.dump({"objects": objs}, f, indent=2)
        f.write("\n")


main()
