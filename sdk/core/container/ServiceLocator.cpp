/*
 * Keeps each binding in two tables, a map for lookup by exact type and a vector for binding order.
 * Bind() in the base class stores a binding here before it has a strategy; the strategy chained on
 * afterwards comes back through OnResolveStrategyDefined, which fires the pending subscriber for
 * that type. Installers gather in AddInstaller and run in ProcessInstallers by priority, except
 * Instant ones, which run as they are added.
 */
#include "sdk/core/container/ServiceLocator.h"

#include <algorithm>

#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

ServiceLocator::ServiceLocator(std::shared_ptr<ILogger> logger) : logger_(std::move(logger)) {}

ServiceLocator::~ServiceLocator() = default;

ILogger& ServiceLocator::Log() const
{
    return logger_ ? *logger_ : Tarvel::Logger();
}

IBindInfo* ServiceLocator::FindBinding(TypeKey type) const
{
    auto it = dependencies_.find(type);
    return it == dependencies_.end() ? nullptr : it->second.get();
}

void ServiceLocator::StoreBinding(std::shared_ptr<IBindInfo> binding)
{
    // Set while the binding has no strategy yet, so the first strategy call chained on Bind() is
    // heard.
    binding->SetBindListener(this);
    bindingOrder_.push_back(binding);
    // The move is only a cast until emplace runs, so Key() still reads a valid binding whatever
    // the argument order.
    dependencies_.emplace(binding->Key(), std::move(binding));
}

bool ServiceLocator::RemoveBinding(TypeKey type)
{
    auto it = dependencies_.find(type);
    if (it == dependencies_.end())
    {
        return false;
    }
    // Kept until the tables are consistent: the bound object's destructor may use the container.
    std::shared_ptr<IBindInfo> removed = std::move(it->second);
    dependencies_.erase(it);
    // Compares pointers, so just this binding leaves the list and the others keep their order.
    std::erase(bindingOrder_, removed);
    removed->SetBindListener(nullptr);
    return true;
}

void ServiceLocator::OnBindRefused(TypeKey type)
{
    Log().LogWarning(type.ShortName() + " is already binded! Skipped.");
}

std::vector<std::shared_ptr<IBindInfo>> ServiceLocator::Bindings() const
{
    return bindingOrder_;
}

void ServiceLocator::AddInstaller(std::shared_ptr<IServiceInstaller> installer)
{
    if (!installer)
    {
        Log().LogError("Installer cannot be null.");
        return;
    }
    const auto& held = *installer;
    // typeid of a polymorphic reference gives the dynamic type, so a second object of the same
    // installer class counts as a duplicate.
    const std::type_index key(typeid(held));
    for (const auto& entry : serviceInstallers_)
    {
        if (entry.first == key)
        {
            Log().LogWarning("Installer already added: " + TypeKey::ShortNameOf(typeid(held)));
            return;
        }
    }
    auto info = std::make_shared<InstallerInfo>(std::move(installer));
    // The list gets a copy of the pointer, so info outlives an installer that removes its own
    // entry while it runs.
    serviceInstallers_.emplace_back(key, info);
    if (info->Priority() == InstallerPriority::Instant)
    {
        Install(*info);
    }
}

void ServiceLocator::RemoveInstaller(std::type_index installerType)
{
    std::erase_if(serviceInstallers_, [&](const auto& entry) { return entry.first == installerType; });
}

void ServiceLocator::ProcessInstallers()
{
    // The pass is fixed here: installers registered while it runs wait for the next pass (an Instant
    // one installs itself inside AddInstaller).
    std::vector<std::shared_ptr<InstallerInfo>> pending;
    for (const auto& entry : serviceInstallers_)
    {
        if (!entry.second->IsInstalled())
        {
            pending.push_back(entry.second);
        }
    }
    // Stable, so equal priorities keep registration order: Service (3), Module (2) A, Module (2) B
    // run as A, B, Service.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto& a, const auto& b)
                     { return static_cast<int>(a->Priority()) < static_cast<int>(b->Priority()); });
    for (const auto& info : pending)
    {
        // Checked again because an earlier installer may have called ProcessInstallers itself and
        // installed this one.
        if (!info->IsInstalled())
        {
            Install(*info);
        }
    }
}

void ServiceLocator::Install(InstallerInfo& info)
{
    // Marked first so that an installer that re-enters the container is still installed only once.
    info.MarkInstalled();
    info.Installer().Install(*this);
}

void ServiceLocator::AddBindSubscriber(TypeKey type, std::function<void(IBindInfo&)> callback)
{
    // An empty callback leaves an existing subscriber in place instead of clearing it.
    if (!callback)
    {
        Log().LogWarning("Callback cannot be null.");
        return;
    }
    auto it = bindSubscribers_.find(type);
    if (it != bindSubscribers_.end())
    {
        Log().LogError("Subscriber for type bind already added - overriding: " + type.ShortName());
        it->second = std::move(callback);
        return;
    }
    bindSubscribers_.emplace(type, std::move(callback));
}

void ServiceLocator::OnResolveStrategyDefined(IBindInfo& binding)
{
    auto it = bindSubscribers_.find(binding.Key());
    if (it == bindSubscribers_.end())
    {
        return;
    }
    // Removed before the call, so the subscriber hears of one strategy definition only.
    std::function<void(IBindInfo&)> callback = std::move(it->second);
    bindSubscribers_.erase(it);
    // With its entry already gone, the callback may subscribe to the same type again and wait for
    // the next strategy.
    callback(binding);
}

void ServiceLocator::Dispose()
{
    std::vector<std::shared_ptr<IBindInfo>> removed = std::move(bindingOrder_);
    bindingOrder_.clear();
    // The local vector still shares every binding, so clearing the map destroys none of them yet.
    dependencies_.clear();
    for (const auto& binding : removed)
    {
        binding->SetBindListener(nullptr);
    }
    // The bound objects go here, after the container is already empty.
}

}  // namespace tarvel
