// TerrainPathPainter: paints a road layer along its child control points into one terrain and flattens
// the ground under them, with tools to reset the heights, rebuild and snap the points to the ground.
// A designer tool run from its commands; it changes terrain data only and undoes nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "levels/terrain/PathPoint.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Terrain;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class TerrainPathPainter : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TerrainPathPainter>& t);

    engine::Ref<engine::Terrain> terrain;  // none = the scene's active terrain
    int roadTextureIndex = 1;              // terrain layer of the road (0 = first)
    float edgeSoftness = 0.3f;             // share of the half-width that fades out, 0..1
    float paintStrength = 1.0f;            // paint weight, 0..1
    bool smoothPath = true;                // paint along a Catmull-Rom curve between inner points
    int smoothingSteps = 10;               // steps per segment, 1-20 (flattening takes twice as many)
    float defaultPaintWidth = 4.0f;        // paint width of new points (m)
    float defaultFlattenWidth = 100.0f;    // flatten width of new points (m)
    float defaultFlattenStrength = 1.0f;   // flatten strength of new points, 0..1
    float resetHeight = 0.5f;              // "Reset Terrain" height, 0..1 of the terrain's height range

    std::vector<engine::Ref<engine::Transform>> points;  // the children, in child order
    std::vector<engine::Ref<PathPoint>> pathPoints;      // their PathPoint components, same order

    void PaintPath();            // "Paint Path"
    void FlattenPath();          // "Flatten Path"
    void RebuildPath();          // "Rebuild Path": reset, then flatten
    void ResetTerrain();         // "Reset Terrain": every height to resetHeight, without undo
    void SnapPointsToTerrain();  // "Snap Points to Terrain"
    void AddPoint();             // "Add Point": 10 m along the last point's forward

    void RefreshPoints();
    bool Initialize();  // refreshed points, at least two, and a terrain; false (logged) otherwise
    float GetPaintWidth(int index, float t) const;
    float GetFlattenWidth(int index, float t) const;
    float GetFlattenStrength(int index, float t) const;
    // One brush on a whole alphamap read from the terrain (rows x columns x layers).
    void PaintAt(std::vector<float>& alphamap, const engine::Vector3& position, float width) const;
    // One stamp on a whole heightmap read from the terrain.
    void FlattenAt(std::vector<float>& heights, const engine::Vector3& position, float target, float width,
                   float strength) const;

    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);

protected:
    bool RunsInEditMode() const override { return true; }

private:
    engine::Terrain* Target() const;
    engine::Terrain* active_ = nullptr;  // the terrain of the running operation
};

}  // namespace levels::RoadBuilder::terrain
