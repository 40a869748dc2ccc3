/*
 * Puts the settings class into the type registry, the one type that this module registers here.
 */
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigSettings.h"

namespace tarvel
{

void RegisterFirebaseRemoteConfigTypes()
{
    engine::TypeRegistry::Register<FirebaseRemoteConfigSettings>();
}

}  // namespace tarvel
