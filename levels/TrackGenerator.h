// TrackGenerator: draws a seeded height profile of hills, dips and flats and turns it into evenly spaced
// control points of a road builder, which then builds the road.
//
// Reproducing a track from its seed depends on the order of draws and on one fixed arithmetic path: the
// flat test compares the double draw with flatChance widened to double; the target and length draws are
// narrowed to float first, and everything after that is single precision in the written order.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/SubtractiveRandom.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineMeshGenerator;

class TrackGenerator : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TrackGenerator>& t);

    // Designer settings, in inspector order.
    float trackLength = 1000.0f;           // total length along local Z (m)
    float pointSpacing = 20.0f;            // distance between control points (m); must be above 0
    float roadWidth = 30.0f;               // width given to every created point (m)
    float maxHillHeight = 15.0f;           // top of the height range (m)
    float minHeight = -5.0f;               // bottom of the height range (m); negative = below the start
    float hillLength = 100.0f;             // mean length of one hill or dip (m)
    float flatChance = 0.3f;               // chance that a new stretch is flat, 0-1
    float flatLength = 50.0f;              // length of a flat stretch (m)
    float smoothness = 2.0f;               // smoothstep passes over a hill's progress, whole part used, 1-5
    bool progressiveDifficulty = true;     // the height range grows towards the end
    float endDifficultyMultiplier = 2.0f;  // range multiplier at the end (1 = no change)
    int seed = 0;                          // 0 = a new time-based seed for every "Generate Track"
    engine::Ref<SplineMeshGenerator> targetSpline;  // the builder to fill; empty = the one on this object

    void GenerateTrack();   // editor "Generate Track"
    void ClearPoints();     // editor "Clear Points": deletes the builder's points, keeps stamps and zones
    void PreviewHeights();  // editor "Preview Heights (Console)": logs the profile of the seed (0 -> 12345)

    // Heights (m) at the N + 1 points of the track, from the current random source (seeded from `seed`
    // when none was made yet); empty, with a logged error, when pointSpacing is not above 0.
    std::vector<float> GenerateHeightProfile();
    void CreatePoints(const std::vector<float>& heights);
    static std::vector<float> SmoothHeights(const std::vector<float>& heights, int passes);

private:
    SplineMeshGenerator* ResolveBuilder() const;
    bool CheckSpacing() const;

    std::optional<engine::SubtractiveRandom> random_;
};

}  // namespace levels::RoadBuilder
