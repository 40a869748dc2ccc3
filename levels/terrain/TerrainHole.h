// TerrainHole: stamps one pit or hill into a terrain's heightmap, as a box or an ellipse with a cone-to-
// cosine falloff.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
class Terrain;
}  // namespace engine

namespace levels::RoadBuilder::terrain
{

class TerrainHole : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TerrainHole>& t);

    engine::Ref<engine::Terrain> terrain;  // none = the scene's active terrain
    float sizeX = 10.0f;                   // width (m); 0 or less stamps nothing
    float sizeZ = 10.0f;                   // length (m); 0 or less stamps nothing
    float height = -5.0f;   // depth or height at the centre (m): negative = pit, positive = hill
    float falloff = 0.3f;   // 0 cone, 1 smooth cosine bell
    float strength = 1.0f;  // share of the height applied, 0..1
    bool circular = false;  // ellipse instead of box

    void Apply();

protected:
    bool RunsInEditMode() const override { return true; }
};

}  // namespace levels::RoadBuilder::terrain
