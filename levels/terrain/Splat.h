// Splat: paints one layer into an alphamap cell and rescales the others so the cell still sums to one.
#pragma once

namespace levels::RoadBuilder::terrain
{

class Splat
{
public:
    // `cell` holds `layers` weights. The target becomes max(old, weight) and every other layer
    // (1 - target) times its share of their sum; when the others sum to 0.001 or less there is nothing to
    // rescale, so the target becomes 1 and the others stay.
    static void PaintLayer(float* cell, int layers, int target, float weight);
};

}  // namespace levels::RoadBuilder::terrain
