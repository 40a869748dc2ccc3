/*
 * Puts the level tools' enums, value structs and components into the engine's type registry with
 * one function. The types shown describe themselves in a Reflect function: a static member for
 * classes and structs, a free function beside the enum for enums. This function names each type to
 * be registered, then calls the engine's own registration for the physics, terrain and spline
 * types that the tools work with.
 */
#include "levels/LevelsTypes.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineTypes.h"
#include "engine/terrain/TerrainTypes.h"
#include "levels/BorderScatterer.h"
#include "levels/FalloffType.h"
#include "levels/HeightBlendMode.h"
#include "levels/MeshSplinePoint.h"
#include "levels/ModifierType.h"
#include "levels/PropScatterer.h"
#include "levels/SplineFromObjects.h"
#include "levels/SplineMaterialModifier.h"
#include "levels/SplineMeshGenerator.h"
#include "levels/SplineMeshModifier.h"
#include "levels/SplineMeshPainter.h"
#include "levels/SplineSurfaceDetector.h"
#include "levels/SurfaceDetectorSimple.h"
#include "levels/SurfaceZone.h"
#include "levels/TerrainBaseMapExtractor.h"
#include "levels/TrackGenerator.h"
#include "levels/WheelTrail.h"
#include "levels/terrain/BlendMode.h"
#include "levels/terrain/ModifierShape.h"
#include "levels/terrain/ModifierType.h"
#include "levels/terrain/PathPoint.h"
#include "levels/terrain/SplineModifier.h"
#include "levels/terrain/SplinePoint.h"
#include "levels/terrain/TerrainHole.h"
#include "levels/terrain/TerrainPathPainter.h"
#include "levels/terrain/TerrainSpline.h"
#include "levels/terrain/TextureZone.h"

namespace levels
{

// A new tool type needs its own line here, because its Reflect function only describes it and does
// not add it to the registry.
void RegisterLevelsTypes()
{
    using namespace RoadBuilder;
    engine::TypeRegistry::RegisterEnum<HeightBlendMode>();
    // Found through the using directive above, so this is the road builder's enum; the terrain
    // tools have another of the same name, registered below with its namespace written out.
    engine::TypeRegistry::RegisterEnum<ModifierType>();
    engine::TypeRegistry::RegisterEnum<FalloffType>();
    engine::TypeRegistry::Register<MeshSplinePoint>();
    engine::TypeRegistry::Register<SplineMeshModifier>();
    engine::TypeRegistry::Register<SplineMaterialModifier>();
    engine::TypeRegistry::Register<SplineMeshGenerator>();
    engine::TypeRegistry::Register<TrackGenerator>();
    engine::TypeRegistry::Register<SplineMeshPainter>();
    engine::TypeRegistry::Register<SplineSurfaceDetector>();
    engine::TypeRegistry::Register<SurfaceZone>();
    engine::TypeRegistry::Register<SurfaceDetectorSimple>();
    engine::TypeRegistry::Register<WheelTrail>();

    engine::TypeRegistry::RegisterEnum<terrain::ModifierType>();
    engine::TypeRegistry::RegisterEnum<terrain::ModifierShape>();
    engine::TypeRegistry::RegisterEnum<terrain::BlendMode>();
    engine::TypeRegistry::Register<terrain::TextureZone>();
    engine::TypeRegistry::Register<terrain::SplinePoint>();
    engine::TypeRegistry::Register<terrain::SplineModifier>();
    engine::TypeRegistry::Register<terrain::TerrainSpline>();
    engine::TypeRegistry::Register<terrain::PathPoint>();
    engine::TypeRegistry::Register<terrain::TerrainPathPainter>();
    engine::TypeRegistry::Register<terrain::TerrainHole>();
    // The two template structs are the element types of the templates lists in the scatterers
    // registered just after them.
    engine::TypeRegistry::Register<BorderTemplate>();
    engine::TypeRegistry::Register<PropTemplate>();
    engine::TypeRegistry::Register<BorderScatterer>();
    engine::TypeRegistry::Register<PropScatterer>();
    engine::TypeRegistry::Register<levels::SplineFromObjects>();
    engine::TypeRegistry::Register<levels::TerrainBaseMapExtractor>();

    // These three calls are part of this function, so start-up code that calls it needs no
    // separate calls for them.
    engine::RegisterPhysicsTypes();  // the road's collider is saved with its level
    engine::RegisterTerrainTypes();  // and so are the terrains the tools carve
    engine::RegisterSplineTypes();   // and the splines they fill
}

}  // namespace levels
