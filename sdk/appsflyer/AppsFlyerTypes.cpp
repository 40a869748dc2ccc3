#include "sdk/appsflyer/AppsFlyerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/appsflyer/AppsFlyerListener.h"

namespace tarvel
{

void RegisterAppsFlyerTypes()
{
    engine::TypeRegistry::Register<AppsFlyerListener>();
}

}  // namespace tarvel
