/*
 * Registers the module's four reflected types with the type registry; the pair type goes in before
 * the asset whose _pairs field holds a list of it.
 */
#include "sdk/remoteconfig/RemoteConfigTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/FilterData.h"
#include "sdk/remoteconfig/KeyValue.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

namespace tarvel
{

void RegisterRemoteConfigTypes()
{
    engine::TypeRegistry::Register<KeyValue>();
    engine::TypeRegistry::Register<RemoteConfigDefaults>();
    engine::TypeRegistry::Register<AbTestData>();
    engine::TypeRegistry::Register<FilterData>();
}

}  // namespace tarvel
