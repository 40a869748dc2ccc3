// AppsFlyerCrossPromoClickProcessor: a tap on a cross-promotion ad: attributed through the SDK, which
// opens the promoted app's store page; without a network the promotion link is opened as well, so the
// click is attributed once the device is back online.
#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/ads/ICrossPromoClickProcessor.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace tarvel
{

class IAppsFlyerListener;

class AppsFlyerCrossPromoClickProcessor final : public ICrossPromoClickProcessor
{
public:
    // The vendor's promotion page; a placeholder address until the native layer supplies its own.
    static constexpr std::string_view kPromotionHost = "https://promotion.attribution.example.com/";

    struct ClickedAd
    {
        std::string platformAppId;
        std::string campaignName;
        vendors::AppsFlyerTextMap parameters;
    };

    void OnClick(const ICrossPromoAdActionParams& adData) override;
    const std::optional<ClickedAd>& LastClickedCrossPromoAdData() const
    {
        return lastClickedCrossPromoAdData;
    }

    // The promotion page of an app: its id as the path, the parameters as an escaped query.
    static std::string PromotionLink(const std::string& appId, const vendors::AppsFlyerTextMap& parameters);

private:
    IAppsFlyerListener* Listener();

    std::optional<ClickedAd> lastClickedCrossPromoAdData;
    IAppsFlyerListener* appsFlyerListener = nullptr;
    bool listenerLookedUp_ = false;
};

}  // namespace tarvel
