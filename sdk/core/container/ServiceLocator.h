// ServiceLocator: the container behind IServiceLocator: bindings in binding order, installers in
// registration order, and one pending bind subscriber per type. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sdk/core/container/IBindListener.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/container/InstallerInfo.h"
#include "sdk/core/logging/ILogger.h"

namespace tarvel
{

// The Bind, Resolve and UnBind templates of IServiceLocator do their work through the protected
// overrides here.
class ServiceLocator final : public IServiceLocator, public IBindListener
{
public:
    // Messages go to `logger`, or to Tarvel::Logger() when none is given.
    explicit ServiceLocator(std::shared_ptr<ILogger> logger = nullptr);
    ~ServiceLocator() override;
    // Bindings hold this container's address, both to resolve with and as their listener, so a
    // copy would share bindings that point back to the original.
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    using IServiceLocator::RemoveInstaller;

    void AddInstaller(std::shared_ptr<IServiceInstaller> installer) override;
    void ProcessInstallers() override;
    void Dispose() override;

    void OnResolveStrategyDefined(IBindInfo& binding) override;

protected:
    IBindInfo* FindBinding(TypeKey type) const override;
    void StoreBinding(std::shared_ptr<IBindInfo> binding) override;
    bool RemoveBinding(TypeKey type) override;
    void OnBindRefused(TypeKey type) override;
    std::vector<std::shared_ptr<IBindInfo>> Bindings() const override;
    // Drops the registration only; bindings the installer has already made stay.
    void RemoveInstaller(std::type_index installerType) override;
    void AddBindSubscriber(TypeKey type, std::function<void(IBindInfo&)> callback) override;

private:
    ILogger& Log() const;
    void Install(InstallerInfo& info);

    // May be null; Log() then asks Tarvel for its logger at each message.
    std::shared_ptr<ILogger> logger_;
    // Must hold the same bindings as bindingOrder_: storing, removing and disposing change both
    // together.
    std::unordered_map<TypeKey, std::shared_ptr<IBindInfo>, TypeKeyHash> dependencies_;
    std::vector<std::shared_ptr<IBindInfo>> bindingOrder_;
    // Holds one entry per concrete installer type; a vector, because registration order decides
    // between equal priorities.
    std::vector<std::pair<std::type_index, std::shared_ptr<InstallerInfo>>> serviceInstallers_;
    // An entry leaves when it fires, so a subscriber still listed here has not been called.
    std::unordered_map<TypeKey, std::function<void(IBindInfo&)>, TypeKeyHash> bindSubscribers_;
};

}  // namespace tarvel
