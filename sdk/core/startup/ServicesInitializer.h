// ServicesInitializer: starts a group of vendor services one frame apart (higher priority first) and
// reports once, when every started service has reported, whether any failed.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "sdk/core/startup/IInitializable.h"
#include "sdk/core/startup/IInitializationResultNotifier.h"

namespace tarvel
{

class ServicesInitializer : public IInitializationResultNotifier
{
public:
    ServicesInitializer() = default;
    ServicesInitializer(const ServicesInitializer&) = delete;
    ServicesInitializer& operator=(const ServicesInitializer&) = delete;
    ~ServicesInitializer() override;

    engine::Event<InitializationStatus>& OnInitialized() override { return onInitialized_; }
    bool IsInitialized() const { return isInitialized_; }
    // The services that reported Success (and did not fail later), in report order.
    const std::vector<std::shared_ptr<IInitializable>>& AvailableServices() const
    {
        return availableServices_;
    }

    // Starts the services not already starting: by descending Priority, then by short class name.
    engine::Routine Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled);

protected:
    virtual void AvailableServicesOnCollectionChanged() {}
    virtual void BeforeInitializationCallback(InitializationStatus /*status*/) {}
    virtual void AfterInitializationCallback(InitializationStatus /*status*/) {}

private:
    void OnServiceInitialized(IInitializable* service, InitializationStatus status);
    void Complete(InitializationStatus status);

    std::vector<std::shared_ptr<IInitializable>> availableServices_;
    std::vector<std::shared_ptr<IInitializable>> initializingServices_;
    std::vector<std::pair<std::shared_ptr<IInitializable>, engine::ListenerId>> subscriptions_;
    bool isAnyServiceInitializationFailed_ = false;
    bool isInitialized_ = false;
    engine::Event<InitializationStatus> onInitialized_;
};

}  // namespace tarvel
