// AppsFlyerListener: the component on the "AppsFlyerListener" object that receives the attribution SDK's
// callbacks and its deep-link event, and republishes them. Destroying it clears its events.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace engine
{
// A declaration is enough here because Reflect takes the builder by reference; the source file
// includes the registry header for its body.
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

// One object plays three parts: a component with the engine's lifetime, the source of events that
// the rest of the SDK subscribes to, and the receiver that the native side calls.
class AppsFlyerListener final : public engine::Component,
                                public IAppsFlyerListener,
                                public vendors::IAppsFlyerCallbacks
{
public:
    static void Reflect(engine::TypeBuilder<AppsFlyerListener>& t);

    // This accessor and the ones below return references to members, so they are valid only as
    // long as the component itself.
    ConcurrentEvent<const std::string&>& InviteLinkGenerated() override { return inviteLinkGenerated_; }
    ConcurrentEvent<const std::string&>& InviteLinkGeneratedFailure() override { return inviteLinkFailure_; }
    ConcurrentEvent<const std::string&>& ConversionDataSuccess() override { return conversionSuccess_; }
    ConcurrentEvent<const std::string&>& ConversionDataFail() override { return conversionFail_; }
    ConcurrentEvent<const std::string&>& CrossPromoLinkGenerated() override { return crossPromoLink_; }
    ConcurrentEvent<const vendors::DeepLinkEventArgs&>& DeepLinkReceived() override
    {
        return deepLinkReceived_;
    }
    // Doubles as the liveness test: null after OnDestroy, the component itself before that.
    engine::Component* CallbackComponent() override { return _isDestroyed ? nullptr : this; }
    // Returns this even after OnDestroy, so callers check CallbackComponent() first.
    vendors::IAppsFlyerCallbacks* Callbacks() override { return this; }
    bool IsDestroyed() const { return _isDestroyed; }

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    // The two app-open answers are accepted and dropped. Deep links reach subscribers through the
    // handler that OnCreate registers.
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
    void onInviteLinkGenerated(const std::string& link) override;
    void onInviteLinkGeneratedFailure(const std::string& error) override;
    void onOpenStoreLinkGenerated(const std::string& link) override;
    void didFinishValidateReceipt(const std::string& result) override;
    void didFinishValidateReceiptWithError(const std::string& error) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Set at the end of OnDestroy and never reset.
    bool _isDestroyed = false;
    // The id the SDK gave for the deep-link handler, 0 until OnCreate has run.
    std::uint64_t deepLinkHandler_ = 0;
    ConcurrentEvent<const std::string&> inviteLinkGenerated_;
    ConcurrentEvent<const std::string&> inviteLinkFailure_;
    ConcurrentEvent<const std::string&> conversionSuccess_;
    ConcurrentEvent<const std::string&> conversionFail_;
    ConcurrentEvent<const std::string&> crossPromoLink_;
    ConcurrentEvent<const vendors::DeepLinkEventArgs&> deepLinkReceived_;
};

}  // namespace tarvel
