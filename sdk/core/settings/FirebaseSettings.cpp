/*
 * Decides whether Firebase parts run by joining this record's module mask with the switch in the
 * analytics record, reached through the shared Settings instance.
 */
#include "sdk/core/settings/FirebaseSettings.h"

#include "engine/reflect/TypeRegistry.h"

#include "sdk/core/settings/Settings.h"

namespace tarvel
{

bool FirebaseSettings::IsFirebaseEnabled() const
{
    return Settings::Instance()->AnalyticsSettings().IsFirebaseEnabled();
}

bool FirebaseSettings::IsModuleActive(FirebaseModule module) const
{
    // All requested bits must be set: with active mask 5, asking for 4 gives true, asking for 6
    // leaves 4 and gives false.
    const int bits = static_cast<int>(module);
    return IsFirebaseEnabled() && (static_cast<int>(activeModules_) & bits) == bits;
}

void FirebaseSettings::Reflect(engine::TypeBuilder<FirebaseSettings>& t)
{
    t.Name("tarvel::FirebaseSettings");
    t.Field("_activeModules", &FirebaseSettings::activeModules_);
}

}  // namespace tarvel
