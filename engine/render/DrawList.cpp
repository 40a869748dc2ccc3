/*
 * Collects triangles in one growing vertex array and cuts it into batches, each a contiguous run
 * that shares one texture and clip setting.
 */
#include "engine/render/DrawList.h"

namespace engine
{

void DrawList::Clear()
{
    vertices_.clear();
    batches_.clear();
}

void DrawList::Add(GLuint texture, const Rect* clip, std::span<const RenderVertex> triangles)
{
    if (triangles.empty())
        return;
    const bool clipped = clip != nullptr;
    // Only the last batch is compared, which keeps the drawing order: adds with textures 1, 2, 1
    // make three batches.
    const bool same = !batches_.empty() && batches_.back().texture == texture &&
                      batches_.back().clipped == clipped && (!clipped || batches_.back().clip == *clip);
    if (!same)
    {
        Batch batch;
        batch.texture = texture;
        batch.first = static_cast<int>(vertices_.size());
        batch.clipped = clipped;
        if (clipped)
            batch.clip = *clip;
        batches_.push_back(batch);
    }
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
    batches_.back().count += static_cast<int>(triangles.size());
}

}  // namespace engine
