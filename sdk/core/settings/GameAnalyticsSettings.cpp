/*
 * Tests event flags against the stored mask and registers the record and its flag enum for
 * reflection.
 */
#include "sdk/core/settings/GameAnalyticsSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

bool GameAnalyticsSettings::IsEventEnabled(AnalyticsTypes flags) const
{
    const int bits = static_cast<int>(flags);
    // Comparing with bits rather than with zero demands all requested flags: mask 1 asked for 3
    // leaves 1, so the result is false. None asks for no bits and gives true.
    return (static_cast<int>(webGlAnalyticsTypesMask_) & bits) == bits;
}

void Reflect(engine::EnumBuilder<GameAnalyticsSettings::AnalyticsTypes>& e)
{
    using Types = GameAnalyticsSettings::AnalyticsTypes;
    // The values are single bits meant to be combined, as in the mask's default of 3, which no one
    // name covers.
    e.Flags().Value("None", Types::None).Value("GameProgressAnalytics", Types::GameProgressAnalytics);
    e.Value("AdsAnalytics", Types::AdsAnalytics);
}

void GameAnalyticsSettings::Reflect(engine::TypeBuilder<GameAnalyticsSettings>& t)
{
    t.Name("tarvel::GameAnalyticsSettings");
    // The strings, not the C++ member names, identify the fields to reflection, so a member can be
    // renamed while its string stays.
    t.Field("_iosGameAnalyticsGameKey", &GameAnalyticsSettings::iosGameAnalyticsGameKey_);
    t.Field("_iosGameAnalyticsSecretKey", &GameAnalyticsSettings::iosGameAnalyticsSecretKey_);
    t.Field("_androidGameAnalyticsGameKey", &GameAnalyticsSettings::androidGameAnalyticsGameKey_);
    t.Field("_androidGameAnalyticsSecretKey", &GameAnalyticsSettings::androidGameAnalyticsSecretKey_);
    t.Field("_webGlGameAnalyticsGameKey", &GameAnalyticsSettings::webGlGameAnalyticsGameKey_);
    t.Field("_webGlGameAnalyticsSecretKey", &GameAnalyticsSettings::webGlGameAnalyticsSecretKey_);
    t.Field("_webGlAnalyticsTypesMask", &GameAnalyticsSettings::webGlAnalyticsTypesMask_);
}

}  // namespace tarvel
