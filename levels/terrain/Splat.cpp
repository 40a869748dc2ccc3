/*
 * Raises one layer of an alphamap cell and shrinks the rest in proportion, so their mix is kept.
 */
#include "levels/terrain/Splat.h"

#include <algorithm>

namespace levels::RoadBuilder::terrain
{

void Splat::PaintLayer(float* cell, int layers, int target, float weight)
{
    float others = 0.0f;
    for (int k = 0; k < layers; ++k)
        if (k != target)
            others += cell[k];
    if (others <= 0.001f)
    {
        cell[target] = 1.0f;
        return;
    }
    const float painted = std::max(cell[target], weight);
    cell[target] = painted;
    // With weights 0.5, 0.3, 0.2 and the first painted to 0.8, the others become 0.12 and 0.08.
    for (int k = 0; k < layers; ++k)
        if (k != target)
            cell[k] = (1.0f - painted) * cell[k] / others;
}

}  // namespace levels::RoadBuilder::terrain
