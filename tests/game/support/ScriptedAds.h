// ScriptedAds: an advertising manager for the ad-policy tests: its ads are there while `available`, shows
// are recorded and answer Success at once, and the test raises the reward and the closes.
#pragma once

#include <string>
#include <vector>

#include "sdk/advertising/AdActionParams.h"
#include "sdk/advertising/IAdvertisingManager.h"

namespace metatest
{

using tarvel::AdActionParams;
using tarvel::AdActionResultType;
using tarvel::AdType;

// Showing an ad and finishing it are separate here: a show only answers its callback, while the
// reward and close events wait for the test to call Reward and Close. That lets a test check the
// state between those moments and choose their order.
class ScriptedAds : public tarvel::IAdvertisingManager
{
public:
    bool available = true;
    std::vector<std::string> shows;  // "type placement"
    // In call order, "+reason" for a lock and "-reason" for an unlock; the ad type is not kept.
    std::vector<std::string> locks;

    bool IsInitialized() const override { return true; }
    bool IsFullScreenAdShowing() const override { return false; }
    bool IsBannerShowing() const override { return false; }
    tarvel::IMediationAdsManager* MediationAdsManager() const override { return nullptr; }
    engine::Routine Initialize() override { co_return; }
    std::string GetPlacementForAdType(AdType) const override { return {}; }
    bool IsAdTypeAvailable(AdType, std::string_view) override { return available; }
    // Records the show even while available is false. The callback runs before this returns, so
    // the caller must be ready for its result inside the call. A type of value 2 at placement
    // "shop" is stored as "2 shop".
    void TryShowAdByModule(AdType type, std::string_view placement, ResultCallback callback) override
    {
        shows.push_back(std::to_string(static_cast<int>(type)) + " " + std::string(placement));
        if (callback)
            callback(AdActionResultType::Success);
    }
    // Leaves no record and never runs the callback.
    void TryHideAdByModule(AdType, ResultCallback) override {}
    void LockAd(AdType, std::string_view reason) override { locks.push_back("+" + std::string(reason)); }
    void UnlockAd(AdType, std::string_view reason) override { locks.push_back("-" + std::string(reason)); }

    AdEvent& OnAdRequest() override { return request; }
    AdEvent& OnAdRespond() override { return respond; }
    AdEvent& OnAdTryShow() override { return tryShow; }
    AdEvent& OnAdOpened() override { return opened; }
    AdEvent& OnAdClosed() override { return closed; }
    AdEvent& OnAdClicked() override { return clicked; }
    AdEvent& OnAdsFullyWatch() override { return fullyWatch; }

    void Reward() { fullyWatch.Invoke(AdActionParams(AdType::RewardedVideo, AdActionResultType::Success)); }
    void Close(AdType type, AdActionResultType result) { closed.Invoke(AdActionParams(type, result)); }

    // The accessors return references to these, so listeners subscribe to the very objects that
    // Reward and Close invoke.
    AdEvent request, respond, tryShow, opened, closed, clicked, fullyWatch;
};

}  // namespace metatest
