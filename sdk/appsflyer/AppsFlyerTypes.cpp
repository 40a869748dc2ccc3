#include "sdk/appsflyer/AppsFlyerTypes.h"

#include "engine/data/TypeRegistry.h"
#include "sdk/appsflyer/AppsFlyerListener.h"

namespace tarvel
{

void RegisterAppsFlyerTypes()
{
    engine::TypeRegistry::Register<AppsFlyerListener>();
}

}  // namespace tarvel
