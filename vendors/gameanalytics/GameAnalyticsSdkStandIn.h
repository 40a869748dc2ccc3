// GameAnalyticsSdkStandIn: records every call and writes it to the event journal as "GameAnalytics"; the
// receipt and signature of a business event are kept only as their lengths.
#pragma once

#include "vendors/CallLog.h"
#include "vendors/gameanalytics/IGameAnalyticsSdk.h"

namespace vendors
{

class GameAnalyticsSdkStandIn final : public IGameAnalyticsSdk
{
public:
    CallLog calls;

    void SetInfoLogBuild(bool enabled) override;
    void Initialize() override;
    void SubscribeMediationImpressions() override;
    void NewProgressionEvent(GameAnalyticsProgressionStatus status, const std::string& progression01,
                             const std::string& fieldsJson) override;
    void NewAdEvent(GameAnalyticsAdAction action, GameAnalyticsAdType type, const std::string& sdkName,
                    const std::string& placement, const std::string& fieldsJson) override;
    void NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                    const std::string& itemId, const std::string& cartType,
                                    const std::string& receipt, const std::string& signature) override;
};

}  // namespace vendors
