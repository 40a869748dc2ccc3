// IGameAnalyticsSdk: the calls the SDK makes on the GameAnalytics SDK.
#pragma once

#include <string>

namespace vendors
{

enum class GameAnalyticsProgressionStatus : int
{
    Undefined = 0,
    Start = 1,
    Complete = 2,
    Fail = 3,
};

enum class GameAnalyticsAdAction : int
{
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

enum class GameAnalyticsAdType : int
{
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

class IGameAnalyticsSdk
{
public:
    virtual ~IGameAnalyticsSdk() = default;
    virtual void SetInfoLogBuild(bool enabled) = 0;
    virtual void Initialize() = 0;
    virtual void SubscribeMediationImpressions() = 0;  // impression-level revenue of the ad mediation SDK
    // fieldsJson: a JSON object of custom fields; the merge flag is always false here.
    virtual void NewProgressionEvent(GameAnalyticsProgressionStatus status, const std::string& progression01,
                                     const std::string& fieldsJson) = 0;
    virtual void NewAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type,
                            const std::string& sdkName, const std::string& placement,
                            const std::string& fieldsJson) = 0;
    virtual void NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                            const std::string& itemType, const std::string& itemId,
                                            const std::string& cartType, const std::string& receipt,
                                            const std::string& signature) = 0;
};

}  // namespace vendors
