#include "sdk/debug/DebugTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/debug/DebugWidget.h"
#include "sdk/debug/FpsCounter.h"

namespace tarvel
{

void RegisterDebugTypes()
{
    engine::TypeRegistry::Register<FpsCounter>();
    engine::TypeRegistry::Register<DebugWidget>();
}

}  // namespace tarvel
