/*
 * Registers the API keys and server names of both platforms for reflection.
 */
#include "sdk/core/settings/OrvantaSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void OrvantaSettings::Reflect(engine::TypeBuilder<OrvantaSettings>& t)
{
    t.Name("tarvel::OrvantaSettings");
    t.Field("_iosApiKey", &OrvantaSettings::iosApiKey_);
    t.Field("_androidApiKey", &OrvantaSettings::androidApiKey_);
    t.Field("_iosServerName", &OrvantaSettings::iosServerName_);
    // The string is the name data is matched by, so its spelling has to stay equal to that in the
    // data.
    t.Field("_adnroidServerName", &OrvantaSettings::adnroidServerName_);
}

}  // namespace tarvel
