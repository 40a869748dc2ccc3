/*
 * Turns a tap on a cross-promotion ad into one attribution call, one logged event and a stored
 * record of the click. OnClick copies the ad's data once and feeds that copy to the SDK, to the
 * offline link and to the log, so all of them report the same parameters.
 */
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"

#include "engine/base/UrlEncoding.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonObject.h"
#include "vendors/appsflyer/AppsFlyerNative.h"
#include "vendors/device/ISystemInfoNative.h"
#include "vendors/platform/UrlOpeners.h"

namespace tarvel
{

namespace
{
// Without a platform answer the device is taken to be online, the usual case.
bool IsOffline()
{
    const auto system = Tarvel::ServiceLocator().Resolve<vendors::ISystemInfoNative>();
    return system && system->Read().reachability == "NotReachable";
}
}  // namespace

std::string AppsFlyerCrossPromoClickProcessor::PromotionLink(const std::string& appId,
                                                             const vendors::AppsFlyerTextMap& parameters)
{
    // The "?" is written even when there are no parameters. Id "app1" gives kPromotionHost, then
    // "app1", "?" and the query.
    return std::string(kPromotionHost) + engine::UrlEncoding::EscapeDataString(appId) + "?" +
           engine::UrlEncoding::EncodeQuery(parameters);
}

IAppsFlyerListener* AppsFlyerCrossPromoClickProcessor::Listener()
{
    // Looked up again until found: a click before the attribution listener is bound must not leave every
    // later click without it.
    if (!listenerLookedUp_)
    {
        if (const auto listener = Tarvel::ServiceLocator().Resolve<IAppsFlyerListener>())
        {
            // Set together with the subscription below, so the link logger is added once however
            // many clicks follow.
            listenerLookedUp_ = true;
            appsFlyerListener = listener.get();
            appsFlyerListener->CrossPromoLinkGenerated().Add(
                [](const std::string& link) { Tarvel::Logger().LogInfo("CrossPromo link: " + link); });
        }
    }
    return appsFlyerListener;
}

void AppsFlyerCrossPromoClickProcessor::OnClick(const ICrossPromoAdActionParams& adData)
{
    ClickedAd clicked{adData.PlatformAppId(), adData.CampaignName(),
                      AppsFlyerAnalyticsCrossPromoAds::Parameters(adData, true)};
    IAppsFlyerListener* listener = Listener();
    // CallbackComponent() turns null once the listener's OnDestroy has run. The SDK then gets a
    // null callbacks pointer instead of a destroyed component, as it does when no listener was
    // found.
    vendors::IAppsFlyerCallbacks* callbacks =
        listener && listener->CallbackComponent() ? listener->Callbacks() : nullptr;
    vendors::AppsFlyerNative::Sdk()->attributeAndOpenStore(clicked.platformAppId, clicked.campaignName,
                                                           clicked.parameters, callbacks);
    if (IsOffline())
        vendors::UrlOpeners::Current()->Open(PromotionLink(clicked.platformAppId, clicked.parameters));
    JsonObject logged;
    for (const auto& [key, value] : clicked.parameters)
        logged.Set(key, JsonValue(value));
    Tarvel::Logger().LogEvent("AppsFlyer", "af_cross_promotion", logged);
    // Moved from last, because the link and the log above still read it.
    lastClickedCrossPromoAdData = std::move(clicked);
}

}  // namespace tarvel
