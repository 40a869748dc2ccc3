// IMediationAdsManager: the mediation's ads manager, with its three per-type controllers.
#pragma once

#include <memory>

#include "sdk/advertising/IAdsManager.h"

namespace tarvel
{

class BannerController;
class InterstitialController;
class RewardedVideoController;

class IMediationAdsManager : public IAdsManager
{
public:
    virtual BannerController& Banner() = 0;
    virtual InterstitialController& Interstitial() = 0;
    virtual RewardedVideoController& RewardedVideo() = 0;
    // Error without a started service; else each service validates itself.
    virtual void ValidateIntegration() = 0;
};

}  // namespace tarvel
