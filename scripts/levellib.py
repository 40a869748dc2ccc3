"""What the level scripts share: box meshes as the scene files hold them and the road's height along a
generated track."""

# A box's faces in the order the meshes are written: +x, -x, +y (top), -y (bottom), +z, -z.
ALL_FACES = "xXyYzZ"


def box_mesh(name, size, bottom, faces=ALL_FACES):
    """A box mesh of size (x, y, z) centred on x and z whose underside is at height bottom; faces picks
    which sides it has (letters of ALL_FACES, in that order)."""
    sx, sy, sz = size
    hx, hz = sx / 2, sz / 2
    y0, y1 = bottom, bottom + sy
    quads = {"x": ((1, 0, 0), [(hx, y0, -hz), (hx, y1, -hz), (hx, y1, hz), (hx, y0, hz)]),
             "X": ((-1, 0, 0), [(-hx, y0, hz), (-hx, y1, hz), (-hx, y1, -hz), (-hx, y0, -hz)]),
             "y": ((0, 1, 0), [(-hx, y1, -hz), (-hx, y1, hz), (hx, y1, hz), (hx, y1, -hz)]),
             "Y": ((0, -1, 0), [(-hx, y0, hz), (-hx, y0, -hz), (hx, y0, -hz), (hx, y0, hz)]),
             "z": ((0, 0, 1), [(hx, y0, hz), (hx, y1, hz), (-hx, y1, hz), (-hx, y0, hz)]),
             "Z": ((0, 0, -1), [(-hx, y0, -hz), (-hx, y1, -hz), (hx, y1, -hz), (hx, y0, -hz)])}
    vertices, normals, uv, triangles = [], [], [], []
    for i, face in enumerate(f for f in ALL_FACES if f in faces):
        normal, quad = quads[face]
        for p in quad:
            vertices += [round(c, 4) for c in p]
            normals += list(normal)
        uv += [0, 0, 0, 1, 1, 1, 1, 0]
        triangles += [4 * i, 4 * i + 1, 4 * i + 2, 4 * i, 4 * i + 2, 4 * i + 3]
    return {"name": name, "indexFormat": "UInt16", "vertices": vertices, "normals": normals, "tangents": [],
            "uv": uv, "colors": [], "triangles": triangles}


def road_points(objects):
    """(world z, height) of the track's "Point_" objects, sorted along the road. They are local to the
    track, so they are moved by its position along z. The carver and the side track name their points
    alike; they are not the road."""
    track = next(o for o in objects if o["name"] == "Track")
    return sorted((o["position"][2] + track["position"][2], o["position"][1])
                  for o in objects if o["name"].startswith("Point_") and o.get("parent") == "Track")


def road_height(points, z):
    """The height at world z between the two points around it; past either end, that end's height."""
    for (z0, y0), (z1, y1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
    return points[0][1] if z < points[0][0] else points[-1][1]
