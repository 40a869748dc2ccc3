/*
 * Registers the preferred backend field and the names of its enum values for reflection.
 */
#include "sdk/core/settings/RemoteConfigSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<RemoteConfigSettings::RemoteConfigService>& e)
{
    // Each name is tied to its enumerator, so the order of these calls does not decide the
    // numbers.
    e.Value("Firebase", RemoteConfigSettings::RemoteConfigService::Firebase);
    e.Value("GameAnalytics", RemoteConfigSettings::RemoteConfigService::GameAnalytics);
}

void RemoteConfigSettings::Reflect(engine::TypeBuilder<RemoteConfigSettings>& t)
{
    t.Name("tarvel::RemoteConfigSettings");
    t.Field("_preferredRemoteConfigService", &RemoteConfigSettings::preferredRemoteConfigService_);
}

}  // namespace tarvel
