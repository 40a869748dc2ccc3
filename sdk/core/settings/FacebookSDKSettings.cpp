/*
 * Registers the Facebook record's private strings under the field names by which reflection knows
 * them; it holds no other logic.
 */
#include "sdk/core/settings/FacebookSDKSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void FacebookSDKSettings::Reflect(engine::TypeBuilder<FacebookSDKSettings>& t)
{
    t.Name("tarvel::FacebookSDKSettings");
    t.Field("_appName", &FacebookSDKSettings::appName_);
    t.Field("_appId", &FacebookSDKSettings::appId_);
    t.Field("_clientToken", &FacebookSDKSettings::clientToken_);
}

}  // namespace tarvel
