// AdvertisingSettings: which ad networks run, which ad formats are supported and may load.
#pragma once

#include "engine/core/Event.h"
#include "sdk/core/settings/AdType.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AdvertisingSettings
{
public:
    bool IsAdAutoLoadingEnabled() const { return isAdAutoLoadingEnabled_; }
    bool IsEditorAdsEnabled() const { return isEditorAdsEnabled_; }
    bool IsIronSourceEnabled() const { return isIronSourceEnabled_; }
    bool IsAppLovinEnabled() const { return isAppLovinEnabled_; }
    bool IsCrossPromoEnabled() const { return isCrossPromoEnabled_; }
    float TimeBeforeLoadMediationBannerAfterCrossPromoShow() const  // s
    {
        return timeBeforeLoadMediationBannerAfterCrossPromoShow_;
    }

    AdType SupportedAdModules() const { return supportedAdModules_; }
    // InGameAds (bit 8) is never a supported module of the mediation.
    void SetSupportedAdModules(AdType mask);
    AdType LoadingAdTypes() const { return loadingAdTypes_; }
    // Stores the mask and raises OnAdLoadingAllowanceChanged with it.
    void SetLoadingAdTypes(AdType mask);
    // Changed at run time; a plain value without an event.
    AdType ActiveLoadingAdModules() const { return activeLoadingAdModules_; }
    void SetActiveLoadingAdModules(AdType mask) { activeLoadingAdModules_ = mask; }
    engine::Event<AdType>& OnAdLoadingAllowanceChanged() { return onAdLoadingAllowanceChanged_; }

    bool IsAnyAdsEnabled() const;                 // IronSource, AppLovin or cross-promotion
    bool IsAnyMediationAdsEnabled() const;        // IronSource or AppLovin
    bool IsAnyAdModuleSupported() const;          // the supported mask is not empty
    bool IsAdTypeEnabled(AdType type) const;      // every bit of type in the supported mask
    bool IsAdTypeCanBeLoaded(AdType type) const;  // every bit of type in the loading mask

    static void Reflect(engine::TypeBuilder<AdvertisingSettings>& t);

private:
    bool isAdAutoLoadingEnabled_ = true;
    bool isEditorAdsEnabled_ = false;
    bool isIronSourceEnabled_ = false;
    bool isAppLovinEnabled_ = false;
    bool isCrossPromoEnabled_ = false;
    AdType supportedAdModules_ = static_cast<AdType>(7);
    AdType loadingAdTypes_ = static_cast<AdType>(7);
    float timeBeforeLoadMediationBannerAfterCrossPromoShow_ = 1.0f;  // s
    AdType activeLoadingAdModules_ = AdType::None;
    engine::Event<AdType> onAdLoadingAllowanceChanged_;
};

}  // namespace tarvel
