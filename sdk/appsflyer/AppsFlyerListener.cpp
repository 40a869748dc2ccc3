/*
 * Passes each SDK callback on to the event of the same meaning, with the text unchanged. Deep
 * links take another path: OnCreate registers a handler with the SDK and OnDestroy removes it, so
 * the two must stay paired.
 */
#include "sdk/appsflyer/AppsFlyerListener.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

void AppsFlyerListener::Reflect(engine::TypeBuilder<AppsFlyerListener>& t)
{
    t.Name("tarvel::AppsFlyerListener").Base<engine::Component>();
}

void AppsFlyerListener::OnCreate()
{
    // The handler captures this, so the returned id has to be kept: OnDestroy needs it to
    // unregister before the component goes away.
    deepLinkHandler_ = vendors::AppsFlyerNative::Sdk()->AddDeepLinkHandler(
        [this](const vendors::DeepLinkEventArgs& args) { deepLinkReceived_.Invoke(args); });
}

void AppsFlyerListener::OnDestroy()
{
    vendors::AppsFlyerNative::Sdk()->RemoveDeepLinkHandler(deepLinkHandler_);
    inviteLinkGenerated_.Clear();
    inviteLinkFailure_.Clear();
    conversionSuccess_.Clear();
    conversionFail_.Clear();
    crossPromoLink_.Clear();
    deepLinkReceived_.Clear();
    // From here on CallbackComponent() returns null, which tells callers such as the click
    // processor to pass no callbacks.
    _isDestroyed = true;
}

void AppsFlyerListener::onConversionDataSuccess(const std::string& conversionData)
{
    conversionSuccess_.Invoke(conversionData);
}

void AppsFlyerListener::onConversionDataFail(const std::string& error)
{
    conversionFail_.Invoke(error);
}

void AppsFlyerListener::onInviteLinkGenerated(const std::string& link)
{
    inviteLinkGenerated_.Invoke(link);
}

void AppsFlyerListener::onInviteLinkGeneratedFailure(const std::string& error)
{
    inviteLinkFailure_.Invoke(error);
}

void AppsFlyerListener::onOpenStoreLinkGenerated(const std::string& link)
{
    crossPromoLink_.Invoke(link);
}

void AppsFlyerListener::didFinishValidateReceipt(const std::string& result)
{
    // Receipt results are only logged; no event carries them to subscribers.
    Tarvel::Logger().LogInfo("AppsFlyer: Receipt validation result: " + result);
}

void AppsFlyerListener::didFinishValidateReceiptWithError(const std::string& error)
{
    Tarvel::Logger().LogInfo("AppsFlyer: Receipt validation failed: " + error);
}

}  // namespace tarvel
