/*
 * Registers the two components that receive the attribution and purchase connector callbacks, so
 * the engine's type registry knows both.
 */
#include "sdk/appsflyer/AppsFlyerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/appsflyer/AppsFlyerListener.h"
#include "sdk/appsflyer/PurchaseConnectorListener.h"

namespace tarvel
{

void RegisterAppsFlyerTypes()
{
    engine::TypeRegistry::Register<AppsFlyerListener>();
    engine::TypeRegistry::Register<PurchaseConnectorListener>();
}

}  // namespace tarvel
