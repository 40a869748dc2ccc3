#include "sdk/remoteconfig/RemoteConfigTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/remoteconfig/KeyValue.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

namespace tarvel
{

void RegisterRemoteConfigTypes()
{
    engine::TypeRegistry::Register<KeyValue>();
    engine::TypeRegistry::Register<RemoteConfigDefaults>();
}

}  // namespace tarvel
