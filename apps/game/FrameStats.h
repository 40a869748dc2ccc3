// FrameStats: collects every frame's phase times so that `game --stats` can say where a frame goes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace gameapp
{

class FrameStats
{
public:
    void Add(const engine::FrameTimes& times, double presentSeconds);  // one frame
    long Frames() const { return static_cast<long>(samples_[0].size()); }
    // The frame count, then one line per phase (and the whole frame): median, 99th percentile and
    // longest in ms, and the total in seconds.
    std::string Report() const;

private:
    static constexpr int kPhases = 7;  // update, physics, late update, UI, render, present, frame
    std::array<std::vector<double>, kPhases> samples_;
};

}  // namespace gameapp
