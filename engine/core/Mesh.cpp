#include "engine/core/Mesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine
{

namespace
{
// Vector3's own +=, Min, Max and Normalized(), inlined for the per-vertex loops of big meshes: the same
// operations in the same order, so the same floats.
inline void Add(Vector3& sum, const Vector3& v)
{
    sum.x = sum.x + v.x;
    sum.y = sum.y + v.y;
    sum.z = sum.z + v.z;
}

// std::fmin and std::fmax as the C library computes them, a tie going to y, without a call per component.
inline float Least(float x, float y)
{
    if (x != x || y != y)
        return std::fmin(x, y);
    return x < y ? x : y;
}

inline float Greatest(float x, float y)
{
    if (x != x || y != y)
        return std::fmax(x, y);
    return x > y ? x : y;
}

inline Vector3 Normalised(const Vector3& v)
{
    const float mag = std::sqrt(v.SqrMagnitude());
    return mag > Mathf::kNormalizeEpsilon ? v / mag : Vector3::Zero();
}
}  // namespace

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

std::vector<Vector3> Mesh::SmoothNormals(std::span<const Vector3> vertices,
                                         std::span<const uint32_t> triangles)
{
    // Smooth normals weighted by triangle area: the unnormalised face normal is twice the area.
    const size_t n = vertices.size();
    std::vector<Vector3> sum(n, Vector3::Zero());
    const Vector3* v = vertices.data();
    Vector3* s = sum.data();
    const uint32_t* index = triangles.data();
    const size_t count = triangles.size() / 3 * 3;
    for (size_t i = 0; i < count; i += 3)
    {
        const uint32_t a = index[i], b = index[i + 1], c = index[i + 2];
        if (a >= n || b >= n || c >= n)
            continue;
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        Add(s[a], face);
        Add(s[b], face);
        Add(s[c], face);
    }
    for (size_t i = 0; i < n; ++i)
        s[i] = Normalised(s[i]);
    return sum;
}

void Mesh::RecalculateNormals()
{
    normals = SmoothNormals(vertices, triangles);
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
        min = {Least(min.x, v.x), Least(min.y, v.y), Least(min.z, v.z)};
        max = {Greatest(max.x, v.x), Greatest(max.y, v.y), Greatest(max.z, v.z)};
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateTangents()
{
    // Per-triangle tangents from the UV gradient, summed per vertex, made orthogonal to the normal;
    // w carries the handedness of the UV mapping.
    const size_t n = vertices.size();
    std::vector<Vector3> ownNormals;
    if (normals.size() != n)
    {
        Mesh copy;
        copy.vertices = vertices;
        copy.triangles = triangles;
        copy.RecalculateNormals();
        ownNormals = std::move(copy.normals);
    }
    const Vector3* normal = ownNormals.empty() ? normals.data() : ownNormals.data();
    std::vector<Vector3> tan(n, Vector3::Zero()), bitan(n, Vector3::Zero());
    if (uv.size() == n)
    {
        const Vector3* v = vertices.data();
        const Vector2* st = uv.data();
        const uint32_t* index = triangles.data();
        const size_t count = triangles.size() / 3 * 3;
        for (size_t i = 0; i < count; i += 3)
        {
            const uint32_t a = index[i], b = index[i + 1], c = index[i + 2];
            if (a >= n || b >= n || c >= n)
                continue;
            const Vector3 e1 = v[b] - v[a], e2 = v[c] - v[a];
            const float du1 = st[b].x - st[a].x, dv1 = st[b].y - st[a].y;
            const float du2 = st[c].x - st[a].x, dv2 = st[c].y - st[a].y;
            const float det = du1 * dv2 - du2 * dv1;
            if (det == 0.0f)
                continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * dv2 - e2 * dv1) * r;
            const Vector3 bt = (e2 * du1 - e1 * du2) * r;
            for (uint32_t corner : {a, b, c})
            {
                Add(tan[corner], t);
                Add(bitan[corner], bt);
            }
        }
    }
    tangents.assign(n, Vector4{1.0f, 0.0f, 0.0f, 1.0f});
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3& up = normal[i];
        const Vector3 t = Normalised(tan[i] - up * Vector3::Dot(up, tan[i]));
        if (t.SqrMagnitude() == 0.0f)
            continue;  // no UV gradient here: keep +X
        const float w = Vector3::Dot(Vector3::Cross(up, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4{t.x, t.y, t.z, w};
    }
    MarkChanged();
}

bool Mesh::IndicesFit() const
{
    return indexFormat == IndexFormat::UInt32 || vertices.size() <= 65535;
}

}  // namespace engine
