// Mesh: vertex and index data shared by renderers and mesh colliders; the version tells users to rebuild.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine
{

enum class IndexFormat
{
    UInt16,
    UInt32,
};

class Mesh
{
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;  // three indices per triangle, in authoring order
    IndexFormat indexFormat = IndexFormat::UInt16;

    void Clear();
    void RecalculateNormals();
    // The normals RecalculateNormals gives, for vertices and triangles held elsewhere.
    static std::vector<Vector3> SmoothNormals(std::span<const Vector3> vertices,
                                              std::span<const uint32_t> triangles);
    void RecalculateBounds();
    void RecalculateTangents();
    const Bounds& GetBounds() const { return bounds_; }
    // True when the index format can address every vertex (16-bit holds at most 65,535 vertices).
    bool IndicesFit() const;
    // Call after changing the arrays; colliders and renderers rebuild when the version moves.
    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }
    // Call after changing only the colours: renderers upload them again, colliders keep their shape.
    void MarkColorsChanged() { ++colorVersion_; }
    uint64_t ColorVersion() const { return colorVersion_; }

private:
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t colorVersion_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
