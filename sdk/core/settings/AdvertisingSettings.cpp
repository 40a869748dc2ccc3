/*
 * Answers which ad networks and formats are on, from plain switches and two bit masks. The
 * supported mask says what the build offers and the loading mask what may load now; they are set
 * and tested separately, so a caller that needs both must ask both.
 */
#include "sdk/core/settings/AdvertisingSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

namespace
{
// All bits of type must be present: mask 5 with type 3 gives 5 & 3 = 1, so false. AdType::None
// asks for no bits and gives true.
bool HasAll(AdType mask, AdType type)
{
    return (mask & type) == type;
}
}  // namespace

void AdvertisingSettings::SetSupportedAdModules(AdType mask)
{
    // Clears bit 8 and keeps the rest: 15 becomes 7.
    supportedAdModules_ = mask & ~AdType::InGameAds;
}

void AdvertisingSettings::SetLoadingAdTypes(AdType mask)
{
    // Stored before the event, so a handler that reads LoadingAdTypes sees the new mask. The event
    // is raised even when the mask is unchanged.
    loadingAdTypes_ = mask;
    onAdLoadingAllowanceChanged_.Invoke(mask);
}

bool AdvertisingSettings::IsAnyAdsEnabled() const
{
    return isIronSourceEnabled_ || isAppLovinEnabled_ || isCrossPromoEnabled_;
}

bool AdvertisingSettings::IsAnyMediationAdsEnabled() const
{
    return isIronSourceEnabled_ || isAppLovinEnabled_;
}

bool AdvertisingSettings::IsAnyAdModuleSupported() const
{
    return supportedAdModules_ != AdType::None;
}

bool AdvertisingSettings::IsAdTypeEnabled(AdType type) const
{
    return HasAll(supportedAdModules_, type);
}

bool AdvertisingSettings::IsAdTypeCanBeLoaded(AdType type) const
{
    return HasAll(loadingAdTypes_, type);
}

void AdvertisingSettings::Reflect(engine::TypeBuilder<AdvertisingSettings>& t)
{
    t.Name("tarvel::AdvertisingSettings");
    t.Field("_isAdAutoLoadingEnabled", &AdvertisingSettings::isAdAutoLoadingEnabled_);
    t.Field("_isEditorAdsEnabled", &AdvertisingSettings::isEditorAdsEnabled_);
    t.Field("_isIronSourceEnabled", &AdvertisingSettings::isIronSourceEnabled_);
    t.Field("_isAppLovinEnabled", &AdvertisingSettings::isAppLovinEnabled_);
    t.Field("_isCrossPromoEnabled", &AdvertisingSettings::isCrossPromoEnabled_);
    t.Field("_supportedAdModules", &AdvertisingSettings::supportedAdModules_);
    t.Field("_loadingAdTypes", &AdvertisingSettings::loadingAdTypes_);
    t.Field("_timeBeforeLoadMediationBannerAfterCrossPromoShow",
            &AdvertisingSettings::timeBeforeLoadMediationBannerAfterCrossPromoShow_)
        .Tooltip("delay of the mediation banner after a cross-promotion banner (s)");
}

}  // namespace tarvel
