// SplineModifier: a local height stamp applied by the terrain carver after the road bed, optionally
// painting a terrain layer under itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "levels/terrain/BlendMode.h"
#include "levels/terrain/ModifierShape.h"
#include "levels/terrain/ModifierType.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Terrain;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class SplineModifier : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineModifier>& t);

    ModifierType type = ModifierType::Hill;         // height profile
    ModifierShape shape = ModifierShape::Circular;  // footprint
    float radius = 30.0f;                           // reach of Circular and Square, length of Line (m)
    float height = 15.0f;                           // height at full influence (m); negative = down
    float sizeX = 30.0f;                            // Ellipse axis along x, Line width (m)
    float sizeZ = 30.0f;                            // Ellipse axis along z (m)
    engine::AnimationCurve shapeCurve =
        engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);  // x: 0 centre .. 1 edge
    float falloff = 0.5f;                  // outer share of the footprint that fades out, 0..1
    BlendMode blendMode = BlendMode::Add;  // how the height joins the ground
    bool paintTexture = false;             // paint a terrain layer under the stamp
    int textureIndex = 1;                  // terrain layer painted
    float textureStrength = 1.0f;          // weight painted at full influence, 0..1

    // Largest reach of any shape (m): the stamp's box on the maps.
    float Reach() const;
    // Stamps the whole r x r heightmap of `terrain` (row-major), then paints its layer when asked.
    void ApplyToHeightmap(std::vector<float>& heights, engine::Terrain& terrain) const;
    // 0..1 at a world point; a non-positive size gives no influence.
    float GetInfluenceAt(float worldX, float worldZ) const;
    float GetHeightAt(float influence) const;  // metres
    void PaintTexture(engine::Terrain& terrain) const;

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder::terrain
