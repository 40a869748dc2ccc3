#include "levels/LevelsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/terrain/TerrainTypes.h"
#include "levels/FalloffType.h"
#include "levels/HeightBlendMode.h"
#include "levels/MeshSplinePoint.h"
#include "levels/ModifierType.h"
#include "levels/SplineMaterialModifier.h"
#include "levels/SplineMeshGenerator.h"
#include "levels/SplineMeshModifier.h"
#include "levels/TrackGenerator.h"

namespace levels
{

void RegisterLevelsTypes()
{
    using namespace RoadBuilder;
    engine::TypeRegistry::RegisterEnum<HeightBlendMode>();
    engine::TypeRegistry::RegisterEnum<ModifierType>();
    engine::TypeRegistry::RegisterEnum<FalloffType>();
    engine::TypeRegistry::Register<MeshSplinePoint>();
    engine::TypeRegistry::Register<SplineMeshModifier>();
    engine::TypeRegistry::Register<SplineMaterialModifier>();
    engine::TypeRegistry::Register<SplineMeshGenerator>();
    engine::TypeRegistry::Register<TrackGenerator>();

    engine::RegisterPhysicsTypes();  // the road's collider is saved with its level
    engine::RegisterTerrainTypes();  // and so are the terrains the tools carve
}

}  // namespace levels
