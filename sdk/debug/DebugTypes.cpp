/*
 * Registers the frame counter, the floating button and the package list with the engine's type
 * registry; each of them describes itself through a static Reflect.
 */
#include "sdk/debug/DebugTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/debug/DebugWidget.h"
#include "sdk/debug/FpsCounter.h"
#include "sdk/debug/PackageData.h"

namespace tarvel
{

void RegisterDebugTypes()
{
    engine::TypeRegistry::Register<FpsCounter>();
    engine::TypeRegistry::Register<DebugWidget>();
    engine::TypeRegistry::Register<PackageData>();
}

}  // namespace tarvel
