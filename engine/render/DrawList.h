// DrawList: triangles built on the CPU for one pass, grouped into batches by texture and clip rectangle.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/RenderVertex.h"

namespace engine
{

class DrawList
{
public:
    struct Batch
    {
        GLuint texture = 0;  // 0: plain colour, sampled from no texture
        int first = 0;       // vertex
        int count = 0;
        bool clipped = false;
        Rect clip;  // pixels, origin bottom-left
    };

    void Clear();
    // Appends triangles (3 vertices each); consecutive adds with the same texture and clip share a batch.
    void Add(GLuint texture, const Rect* clip, std::span<const RenderVertex> triangles);
    bool Empty() const { return vertices_.empty(); }

    const std::vector<RenderVertex>& Vertices() const { return vertices_; }
    const std::vector<Batch>& Batches() const { return batches_; }

private:
    std::vector<RenderVertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
