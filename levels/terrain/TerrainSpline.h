// TerrainSpline: carves a road bed into the terrains its child control points cross: a cross-section
// profile laid along the smoothed chain, then its height stamps, then texture bands across the profile.
// A designer tool run from its commands; it changes terrain data only.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "levels/terrain/SplinePoint.h"
#include "levels/terrain/SplineSample.h"
#include "levels/terrain/TextureZone.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Terrain;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class SplineModifier;

class TerrainSpline : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TerrainSpline>& t);

    // Designer settings, in inspector order.
    bool autoFindTerrains = true;                        // search the crossed terrains on every apply
    std::vector<engine::Ref<engine::Terrain>> terrains;  // the terrains worked on
    engine::AnimationCurve profileCurve =
        DefaultProfile();                   // across the road: 0 left edge, 0.5 centre, 1 right
    float profileDepth = 20.0f;             // metres per unit of the curve (m)
    float edgeHeight = 30.0f;               // height of the edges above the control point (m)
    float defaultWidth = 100.0f;            // width of new control points (m)
    bool smoothPath = true;                 // Catmull-Rom smoothing of inner segments
    int smoothingSteps = 15;                // steps per segment when smoothing, 1-30
    bool enablePainting = true;             // paint the texture bands
    std::vector<TextureZone> textureZones;  // bands across the profile, painted in list order
    bool debugMode = false;                 // log how many terrains were found

    // The ordered control points; stored with the scene, hidden from the inspector.
    std::vector<engine::Ref<SplinePoint>> points;

    void FindTerrains();  // "Find Terrains"
    void ApplySpline();   // "Apply Spline"
    void PaintOnly();     // "Paint Only"
    void AddPoint();      // "Add Point": 20 m along the last point's forward

    void RefreshPoints();  // every direct child becomes a control point, adding a SplinePoint where missing
    bool DoesSplineCrossTerrain(const engine::Terrain& terrain) const;
    std::vector<SplineSample> BuildSplineSamples() const;
    void ApplyToTerrain(engine::Terrain& terrain, const std::vector<SplineSample>& samples,
                        const std::vector<SplineModifier*>& modifiers) const;
    void PaintTerrain(engine::Terrain& terrain, const std::vector<SplineSample>& samples) const;
    // World height (m) of the bed at a point; influence 0 outside 1.2 half-widths of the nearest sample.
    float GetSplineHeightAt(float worldX, float worldZ, const std::vector<SplineSample>& samples,
                            float& influence, float& profileT) const;

    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);

protected:
    bool RunsInEditMode() const override { return true; }

private:
    // Zero-tangent keys (0, 0), (0.5, -1), (1, 0): edges at edgeHeight, the centre profileDepth lower.
    static engine::AnimationCurve DefaultProfile();
    void CollectTerrains(bool log);
    std::vector<engine::Terrain*> UsableTerrains() const;
};

}  // namespace levels::RoadBuilder::terrain
