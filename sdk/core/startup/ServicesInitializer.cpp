/*
 * Starts a batch of services and works out one result from their separate reports. Initialize puts
 * the batch in initializingServices_, then subscribes to and starts the services in sorted order;
 * OnServiceInitialized strikes a service off as it reports, and the report that empties the list
 * triggers Complete. Successful services are kept in availableServices_, and a single failure
 * makes the overall result Failed. Derived classes follow along through the three callbacks.
 */
#include "sdk/core/startup/ServicesInitializer.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/base/TextCompare.h"
#include "engine/base/TextFormat.h"
#include "sdk/core/container/TypeKey.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

ServicesInitializer::~ServicesInitializer()
{
    // subscriptions_ shares ownership of the services, so the pointers are still valid here; the
    // listeners capture this and must not outlive it.
    for (auto& [service, listener] : subscriptions_)
    {
        service->OnServiceInitialized().Remove(listener);
    }
}

engine::Routine ServicesInitializer::Initialize(std::vector<std::shared_ptr<IInitializable>> services,
                                                bool isTrackingEnabled)
{
    if (services.empty())
    {
        BeforeInitializationCallback(InitializationStatus::None);
        isInitialized_ = true;
        onInitialized_.Invoke(InitializationStatus::None);
        co_return;
    }

    // Every service is listed before any starts, so one that reports at once cannot end the set early.
    std::vector<std::shared_ptr<IInitializable>> starting;
    for (const std::shared_ptr<IInitializable>& service : services)
    {
        // Null entries are dropped, and so is a service already waiting, whether repeated in the
        // list or started by an earlier call.
        if (!service || std::find(initializingServices_.begin(), initializingServices_.end(), service) !=
                            initializingServices_.end())
        {
            continue;
        }
        initializingServices_.push_back(service);
        starting.push_back(service);
    }

    std::stable_sort(starting.begin(), starting.end(),
                     [](const std::shared_ptr<IInitializable>& a, const std::shared_ptr<IInitializable>& b)
                     {
                         if (a->Priority() != b->Priority())
                         {
                             return a->Priority() > b->Priority();
                         }
                         // References to polymorphic objects make typeid name the concrete class
                         // rather than the interface.
                         const auto& first = *a;
                         const auto& second = *b;
                         return engine::TextCompare::Less(TypeKey::ShortNameOf(typeid(first)),
                                                          TypeKey::ShortNameOf(typeid(second)));
                     });

    for (size_t i = 0; i < starting.size(); ++i)
    {
        const std::shared_ptr<IInitializable>& service = starting[i];
        IInitializable* raw = service.get();
        // Subscribed and recorded before Initialize, because a service may report inside that call
        // and OnServiceInitialized ignores one it cannot find in subscriptions_.
        const engine::ListenerId listener = service->OnServiceInitialized().Add(
            [this, raw](IInitializable* /*sender*/, InitializationStatus status)
            { OnServiceInitialized(raw, status); });
        subscriptions_.emplace_back(service, listener);
        service->Initialize(isTrackingEnabled);
        // The gap falls between services only; the routine ends right after starting the last one,
        // without waiting for reports.
        if (i + 1 < starting.size())
        {
            co_await engine::WaitFrame{};
        }
    }
}

void ServicesInitializer::OnServiceInitialized(IInitializable* service, InitializationStatus status)
{
    std::shared_ptr<IInitializable> owned;
    for (const auto& [subscribed, listener] : subscriptions_)
    {
        if (subscribed.get() == service)
        {
            owned = subscribed;
            break;
        }
    }
    if (!owned)
    {
        return;
    }

    if (status == InitializationStatus::Success)
    {
        if (std::find(availableServices_.begin(), availableServices_.end(), owned) !=
            availableServices_.end())
        {
            return;  // already available; its first report was counted
        }
        availableServices_.push_back(owned);
        AvailableServicesOnCollectionChanged();
    }
    else if (status == InitializationStatus::Failed)
    {
        isAnyServiceInitializationFailed_ = true;
        Tarvel::Logger().LogError(
            engine::TextFormat::Format("Service {0} initialized ", TypeKey::FullNameOf(typeid(*service))) +
            engine::TextFormat::Format("with status {0}", InitializationStatusName(status)));
        // A service can fail after an earlier success and then stops being available.
        auto it = std::find(availableServices_.begin(), availableServices_.end(), owned);
        if (it != availableServices_.end())
        {
            availableServices_.erase(it);
            AvailableServicesOnCollectionChanged();
        }
    }

    // None and Warning change neither the failure flag nor the available list, but count as
    // reports. Of three services reporting Success, Failed and Warning in that order, the third
    // empties the list and completes with Failed.
    auto starting = std::find(initializingServices_.begin(), initializingServices_.end(), owned);
    if (starting == initializingServices_.end())
    {
        return;  // a repeated report: counted once
    }
    initializingServices_.erase(starting);
    // isInitialized_ keeps a later batch from announcing a second result.
    if (initializingServices_.empty() && !isInitialized_)
    {
        Complete(isAnyServiceInitializationFailed_ ? InitializationStatus::Failed
                                                   : InitializationStatus::Success);
    }
}

void ServicesInitializer::Complete(InitializationStatus status)
{
    // The order shows to observers: IsInitialized is still false in the first callback and true
    // for event handlers and the last callback.
    BeforeInitializationCallback(status);
    isInitialized_ = true;
    onInitialized_.Invoke(status);
    AfterInitializationCallback(status);
}

}  // namespace tarvel
