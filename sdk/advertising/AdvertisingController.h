// AdvertisingController: one ad type's share of the mediation: the modules of that type, one per service,
// the caller's result callback and whether an ad of the type is on screen. Operations asked for a service
// that has not started yet wait in a queue and run, in order, once it reports Success.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/advertising/EventAdsImplementor.h"
#include "sdk/advertising/IAdvertisingService.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/IInitializable.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

// The order of the services passed to Initialize matters afterwards: ReadyModule prefers the
// earliest ready module, and the first entry alone decides when queued operations may run. Most
// module events are simply passed on through this object's own events, while opened and closed go
// through OnModuleOpened and OnModuleClosed, which also keep isShowing_ and the result callback up
// to date. Listeners hold pointers to this object and its events, so it must stay at one address
// after Initialize.
template <class TModule>
class AdvertisingController
{
public:
    using AdEvent = engine::Event<const IMediationAdActionParams&>;
    using ResultCallback = std::function<void(AdActionResultType)>;

    // Pairs a service with its one module of this type; the shared pointers keep both alive as
    // long as the controller lists them.
    struct AdvertisingServiceInfo
    {
        std::shared_ptr<IAdvertisingService> advertisingService;
        std::shared_ptr<TModule> controlledElement;
        bool started = false;
    };

    virtual ~AdvertisingController() { Unsubscribe(); }

    AdEvent OnAdRespond, OnAdRequested, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClick, OnAdsFullyWatch,
        OnAdNeeded, OnAdImpression, OnAdTryDestroy, OnAdDestroy, OnAdDestroyFailed;

    std::string AdvertisingPlacement = "Unknown";
    bool IsShowing() const { return isShowing_; }
    bool HasModules() const { return !advertisingServiceInfos_.empty(); }
    const std::vector<AdvertisingServiceInfo>& ServiceInfos() const { return advertisingServiceInfos_; }

    // Keeps each service's module of this type and listens to it.
    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& services)
    {
        for (const auto& service : services)
        {
            for (const auto& module : service->SupportedAdsModules())
            {
                auto typed = std::dynamic_pointer_cast<TModule>(module);
                if (!typed)
                    continue;
                advertisingServiceInfos_.push_back({service, typed, false});
                Subscribe(*typed);
                if (auto initializable = std::dynamic_pointer_cast<IInitializable>(service))
                {
                    // The listener captures a raw pointer, since a shared one stored inside the
                    // service's own event would keep the service alive in a cycle.
                    IInitializable* raw = initializable.get();
                    startListeners_.push_back(
                        {initializable, initializable->OnServiceInitialized().Add(
                                            [this, raw](IInitializable*, InitializationStatus s)
                                            { OnServiceStarted(raw, s); })});
                }
                // Takes only the first matching module, so a service never appears twice in the
                // list.
                break;
            }
        }
    }

    // Asks every module in turn (each reports the need) and answers with the first that is ready.
    bool IsAdAvailable(std::string_view placement)
    {
        bool available = false;
        for (const auto& info : advertisingServiceInfos_)
        {
            info.controlledElement->AdNeeded(placement);
            // Once one module is ready the others are no longer tested, but the loop goes on so
            // that they still receive AdNeeded.
            if (!available && IsModuleAvailable(*info.controlledElement))
                available = true;
        }
        return available;
    }

    // The first ready module, or nullptr.
    TModule* ReadyModule() const
    {
        for (const auto& info : advertisingServiceInfos_)
            if (IsModuleAvailable(*info.controlledElement))
                return info.controlledElement.get();
        return nullptr;
    }

    // Runs op now when the first module's service has started, else once it does.
    void RunWhenStarted(std::function<void()> op)
    {
        // With no modules there is no start to wait for, so op runs at once and must cope with an
        // empty list.
        if (advertisingServiceInfos_.empty() || advertisingServiceInfos_.front().started)
        {
            op();
            return;
        }
        operationsQueue_.push_back(std::move(op));
    }

protected:
    virtual bool IsModuleAvailable(const TModule& module) const = 0;
    virtual void OnModuleOpened(const IMediationAdActionParams& params)
    {
        // A failed opening settles the request here: the flag is cleared and the callback answered
        // before listeners hear of it. A successful opening leaves the callback waiting for the
        // close.
        if (params.ActionResultType() == AdActionResultType::Error)
        {
            isShowing_ = false;
            InvokeCallback(AdActionResultType::Error);
        }
        OnAdOpened.Invoke(params);
    }
    virtual void OnModuleClosed(const IMediationAdActionParams& params)
    {
        Tarvel::Logger().LogInfo(params.AdTypeName() + " closed with " +
                                 std::to_string(static_cast<int>(params.ActionResultType())));
        // Cleared before the event and the callback, so code run by either already sees
        // IsShowing() as false and can ask for the next ad.
        isShowing_ = false;
        OnAdClosed.Invoke(params);
        InvokeCallback(params.ActionResultType());
    }
    void InvokeCallback(AdActionResultType result)
    {
        // Taken out of the member before the call, so each callback is answered at most once and
        // may itself store a new one without losing it. The explicit nullptr is needed because a
        // moved-from std::function has no guaranteed state.
        ResultCallback callback = std::move(advertisingHideCallback);
        advertisingHideCallback = nullptr;
        if (callback)
            callback(result);
    }

    ResultCallback advertisingHideCallback;
    // This template only clears the flag; setting it to true is left to subclasses.
    bool isShowing_ = false;

private:
    void Subscribe(TModule& m)
    {
        auto forward = [this](AdEvent& from, AdEvent& to)
        {
            AdEvent* target = &to;
            // The source event is stored with the listener id because Unsubscribe needs both to
            // remove it.
            listeners_.push_back(
                {&from, from.Add([target](const IMediationAdActionParams& p) { target->Invoke(p); })});
        };
        forward(m.OnAdRespond(), OnAdRespond);
        forward(m.OnAdRequested(), OnAdRequested);
        forward(m.OnAdTryShow(), OnAdTryShow);
        forward(m.OnAdClick(), OnAdClick);
        forward(m.OnAdFullyWatch(), OnAdsFullyWatch);
        forward(m.OnAdNeeded(), OnAdNeeded);
        forward(m.OnImpressionDataReceive(), OnAdImpression);
        forward(m.OnAdTryDestroy(), OnAdTryDestroy);
        forward(m.OnAdDestroy(), OnAdDestroy);
        forward(m.OnAdDestroyFailed(), OnAdDestroyFailed);
        listeners_.push_back({&m.OnAdOpened(), m.OnAdOpened().Add([this](const IMediationAdActionParams& p)
                                                                  { OnModuleOpened(p); })});
        listeners_.push_back({&m.OnAdClosed(), m.OnAdClosed().Add([this](const IMediationAdActionParams& p)
                                                                  { OnModuleClosed(p); })});
    }
    // Runs while advertisingServiceInfos_ and startListeners_ still hold their shared pointers, so
    // the raw event pointers in listeners_ remain valid during removal.
    void Unsubscribe()
    {
        for (auto& [event, id] : listeners_)
            event->Remove(id);
        listeners_.clear();
        for (auto& [service, id] : startListeners_)
            service->OnServiceInitialized().Remove(id);
        startListeners_.clear();
    }
    void OnServiceStarted(IInitializable* service, InitializationStatus status)
    {
        if (status != InitializationStatus::Success)
            return;
        // The service is stored under another interface, so it is cast to IInitializable before
        // the addresses are compared.
        for (auto& info : advertisingServiceInfos_)
            if (dynamic_cast<IInitializable*>(info.advertisingService.get()) == service)
                info.started = true;
        // Success of a later service marks its own entry but does not release the queue: with A
        // first and B second, operations queued before B starts still wait for A.
        if (advertisingServiceInfos_.empty() || !advertisingServiceInfos_.front().started)
            return;
        // Swapped out first so that the loop walks a list no operation can change. An operation
        // that calls RunWhenStarted meanwhile runs its new one at once, as the first service now
        // counts as started.
        std::deque<std::function<void()>> queue;
        queue.swap(operationsQueue_);
        for (auto& op : queue)
            op();
    }

    std::vector<AdvertisingServiceInfo> advertisingServiceInfos_;
    std::deque<std::function<void()>> operationsQueue_;
    std::vector<std::pair<AdEvent*, engine::ListenerId>> listeners_;
    std::vector<std::pair<std::shared_ptr<IInitializable>, engine::ListenerId>> startListeners_;
};

}  // namespace tarvel
