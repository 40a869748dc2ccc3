/*
 * Registers the Firebase flags by name; the values are separate bits, so Analytics with
 * RemoteConfig is 1 + 4 = 5.
 */
#include "sdk/core/startup/FirebaseModule.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<FirebaseModule>& e)
{
    e.Flags();
    e.Value("None", FirebaseModule::None);
    e.Value("Analytics", FirebaseModule::Analytics);
    e.Value("Crashlytics", FirebaseModule::Crashlytics);
    e.Value("RemoteConfig", FirebaseModule::RemoteConfig);
}

}  // namespace tarvel
