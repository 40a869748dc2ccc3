// InitObserver: times the SDK start-up, its modules and their vendor services, and hands the timings
// over once start-up completes.
#pragma once

#include <map>
#include <string>

#include "sdk/core/startup/IInitObserver.h"

namespace tarvel
{

class InitObserver final : public IInitObserver
{
public:
    InitObserver() = default;
    // Copying is barred because listeners registered on services hold this object's address.
    InitObserver(const InitObserver&) = delete;
    InitObserver& operator=(const InitObserver&) = delete;
    ~InitObserver() override;

    engine::Event<std::shared_ptr<const ITarvelInitInfo>>& OnInitDataReady() override
    {
        return onInitDataReady_;
    }
    float CurrentTime() const override;
    void InitStarted() override;
    void InitCompleted() override;
    void SetModuleUnitInitTime(ModuleType module, std::string_view name, float startTime,
                               bool isUserDependent) override;
    void SetModuleInitTime(ModuleType module, float startTime) override;
    void SubscribeToInitializer(IInitializable& service, ModuleType module,
                                std::string_view serviceName) override;

private:
    // One service being followed, from SubscribeToInitializer until its report, when the entry is
    // erased.
    struct Initializer
    {
        std::string name;
        ModuleType module = ModuleType::Core;
        // Reading of CurrentTime at the start event, in seconds; meaningless while doneListener is
        // 0.
        float startTime = 0.0f;
        engine::ListenerId startListener = 0;
        // 0 until the start event; a report before that goes unheard, as nothing listens for it
        // yet.
        engine::ListenerId doneListener = 0;
    };

    // The returned reference stays valid while entries are added, since std::map does not move its
    // elements.
    ModuleInfo& InfoOf(ModuleType module);
    void OnServiceStarted(IInitializable* service);
    void OnServiceDone(IInitializable* service);

    engine::Event<std::shared_ptr<const ITarvelInitInfo>> onInitDataReady_;
    std::map<ModuleType, ModuleInfo> moduleInfos_;
    // Keyed by address, so a service must not be destroyed while it has an entry here.
    std::map<IInitializable*, Initializer> initializers_;
    float timeSinceStartup_ = 0.0f;  // application clock at InitStarted (s)
    float initTime_ = 0.0f;          // s
};

}  // namespace tarvel
