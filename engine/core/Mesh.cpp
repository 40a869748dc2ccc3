#include "engine/core/Mesh.h"

namespace engine
{

void Mesh::Clear()
{
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = Bounds();
    MarkChanged();
}

void Mesh::RecalculateNormals()
{
    // Smooth normals weighted by triangle area: the unnormalised face normal is twice the area.
    std::vector<Vector3> sum(vertices.size(), Vector3::Zero());
    const size_t count = triangles.size() / 3 * 3;
    for (size_t i = 0; i < count; i += 3)
    {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size())
            continue;
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vector3& n : sum)
        n = n.Normalized();
    normals = std::move(sum);
    MarkChanged();
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty())
    {
        bounds_ = Bounds();
        return;
    }
    Vector3 min = vertices[0], max = vertices[0];
    for (const Vector3& v : vertices)
    {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateTangents()
{
    // Per-triangle tangents from the UV gradient, summed per vertex, made orthogonal to the normal;
    // w carries the handedness of the UV mapping.
    const size_t n = vertices.size();
    std::vector<Vector3> normalsUsed = normals;
    if (normalsUsed.size() != n)
    {
        Mesh copy;
        copy.vertices = vertices;
        copy.triangles = triangles;
        copy.RecalculateNormals();
        normalsUsed = std::move(copy.normals);
    }
    std::vector<Vector3> tan(n, Vector3::Zero()), bitan(n, Vector3::Zero());
    if (uv.size() == n)
    {
        const size_t count = triangles.size() / 3 * 3;
        for (size_t i = 0; i < count; i += 3)
        {
            const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            if (a >= n || b >= n || c >= n)
                continue;
            const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            const float du1 = uv[b].x - uv[a].x, dv1 = uv[b].y - uv[a].y;
            const float du2 = uv[c].x - uv[a].x, dv2 = uv[c].y - uv[a].y;
            const float det = du1 * dv2 - du2 * dv1;
            if (det == 0.0f)
                continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * dv2 - e2 * dv1) * r;
            const Vector3 bt = (e2 * du1 - e1 * du2) * r;
            for (uint32_t v : {a, b, c})
            {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    tangents.assign(n, Vector4{1.0f, 0.0f, 0.0f, 1.0f});
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3& normal = normalsUsed[i];
        Vector3 t = (tan[i] - normal * Vector3::Dot(normal, tan[i])).Normalized();
        if (t.SqrMagnitude() == 0.0f)
            continue;  // no UV gradient here: keep +X
        const float w = Vector3::Dot(Vector3::Cross(normal, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4{t.x, t.y, t.z, w};
    }
    MarkChanged();
}

bool Mesh::IndicesFit() const
{
    return indexFormat == IndexFormat::UInt32 || vertices.size() <= 65535;
}

}  // namespace engine
