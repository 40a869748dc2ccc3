/*
 * Stores the phase times of each frame in milliseconds and condenses them into a text table on
 * request. Add puts one sample into each list, so the lists keep equal lengths and the first can
 * serve as the frame count. Nothing is dropped, so memory grows with the run.
 */
#include "apps/game/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace gameapp
{

namespace
{

// Has to keep the order of the phases array in Add, since Report pairs name and samples by index.
constexpr const char* kNames[] = {"update", "physics", "late update", "UI", "render", "present", "frame"};

// Takes a copy because nth_element reorders its input.
double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    // Rounds to the nearest rank: 4 samples at 0.5 give 0.5 * 3 + 0.5 = 2, the third smallest, not
    // a mean of the middle two.
    const auto at = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(at), samples.end());
    return samples[at];
}

}  // namespace

void FrameStats::Add(const engine::FrameTimes& t, double presentSeconds)
{
    const double phases[kPhases] = {t.update,
                                    t.physics,
                                    t.lateUpdate,
                                    t.ui,
                                    t.render,
                                    presentSeconds,
                                    t.update + t.physics + t.lateUpdate + t.ui + t.render + presentSeconds};
    for (int i = 0; i < kPhases; ++i)
        samples_[static_cast<size_t>(i)].push_back(phases[i] * 1000.0);
}

std::string FrameStats::Report() const
{
    std::string out = "stats: " + std::to_string(Frames()) + " frames (ms: median, p99, max; s: total)\n";
    char line[96];
    for (int i = 0; i < kPhases; ++i)
    {
        const auto& samples = samples_[static_cast<size_t>(i)];
        double total = 0.0;
        for (double sample : samples)
            total += sample;
        const double most = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
        std::snprintf(line, sizeof line, "stats: %-12s %8.3f %8.3f %8.3f %8.3f\n", kNames[i],
                      Percentile(samples, 0.5), Percentile(samples, 0.99), most, total / 1000.0);
        out += line;
    }
    return out;
}

}  // namespace gameapp
