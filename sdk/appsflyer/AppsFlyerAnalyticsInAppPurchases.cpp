/*
 * Reports a successful purchase by handing the store's signed data to the attribution SDK, which
 * validates and sends it in one call. When the purchase connector is enabled in the settings, the
 * report is just logged as skipped.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsInAppPurchases.h"

#include <string>

#include "sdk/appsflyer/IAppsFlyerListener.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AppsFlyerSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

AppsFlyerAnalyticsInAppPurchases::AppsFlyerAnalyticsInAppPurchases(
    IAppsFlyerListener* appsFlyerListener, std::shared_ptr<const AppsFlyerSettings> settings)
    : _appsFlyerListener(appsFlyerListener), settings_(std::move(settings))
{
}

void AppsFlyerAnalyticsInAppPurchases::LogPurchaseSuccess(
    std::string_view, std::string_view, std::string_view productId, std::string_view, std::string_view,
    std::string_view currencyCode, std::string_view localizedPrice, std::string_view, std::string_view, bool,
    std::string_view googlePlayAppPublicKey, std::string_view androidPurchaseSignature,
    std::string_view androidPurchaseJson)
{
    const std::string product(productId);
    // The connector reports purchases by itself, so sending here as well would count the same
    // purchase twice. Missing settings are treated as connector disabled, and the purchase is
    // sent.
    if (settings_ && settings_->PurchaseConnectorEnabledAndroid())
    {
        Tarvel::Logger().LogEvent("AppsFlyer",
                                  "Event af_purchase (productId: " + product +
                                      ") is skipped due to AppsFlyer.PurchaseConnector being enabled",
                                  std::string_view());
        return;
    }
    // The callbacks are passed on just when the listener also has a component behind it. With no
    // listener, or one without a component, the SDK gets null and the validation result is not
    // delivered to the game.
    vendors::IAppsFlyerCallbacks* callbacks = _appsFlyerListener && _appsFlyerListener->CallbackComponent()
                                                  ? _appsFlyerListener->Callbacks()
                                                  : nullptr;
    // The SDK takes owned strings, so the views are copied here. The price goes out as the
    // localized text, with its currency code beside it; the realPrice argument is not used.
    vendors::AppsFlyerNative::Sdk()->validateAndSendInAppPurchase(
        std::string(googlePlayAppPublicKey), std::string(androidPurchaseSignature),
        std::string(androidPurchaseJson), std::string(localizedPrice), std::string(currencyCode), callbacks);
    Tarvel::Logger().LogEvent("AppsFlyer", "af_purchase (productId: " + product + ")", std::string_view());
}

}  // namespace tarvel
