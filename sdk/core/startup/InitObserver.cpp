/*
 * Turns readings of the application clock into start-up durations. InitStarted fixes the zero
 * point, so it has to come before anything that reads CurrentTime; callers keep such a reading as
 * their start time and hand it back when their work ends. Module times and unit records gather in
 * one entry per module, and InitCompleted passes them on with the total. Vendor services are
 * followed through two listeners, one for the start event and one for the report, which feed the
 * same unit records.
 */
#include "sdk/core/startup/InitObserver.h"

#include "engine/base/Clock.h"
#include "engine/base/TextFormat.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/startup/TarvelInitInfo.h"

namespace tarvel
{

InitObserver::~InitObserver()
{
    // The listeners capture this, so those of services that have not reported yet must go before
    // the observer does.
    for (auto& [service, initializer] : initializers_)
    {
        service->OnServiceInitializationStart().Remove(initializer.startListener);
        service->OnServiceInitialized().Remove(initializer.doneListener);
    }
}

float InitObserver::CurrentTime() const
{
    return engine::Clock::Current().RealtimeSinceStartup() - timeSinceStartup_;
}

void InitObserver::InitStarted()
{
    Tarvel::Logger().LogInfo("Start TarvelSDK initialization");
    timeSinceStartup_ = engine::Clock::Current().RealtimeSinceStartup();
}

void InitObserver::InitCompleted()
{
    initTime_ = CurrentTime();
    Tarvel::Logger().LogInfo(engine::TextFormat::Format("TarvelSDK initialization time {0}", initTime_));
    onInitDataReady_.Invoke(std::make_shared<TarvelInitInfo>(timeSinceStartup_, initTime_, moduleInfos_));
}

ModuleInfo& InitObserver::InfoOf(ModuleType module)
{
    auto it = moduleInfos_.find(module);
    if (it == moduleInfos_.end())
    {
        // Made on first use, because a unit can report before its module does. Analytics gives the
        // entry the name "AnalyticsModule".
        it = moduleInfos_.emplace(module, ModuleInfo(ModuleTypeName(module) + "Module")).first;
    }
    return it->second;
}

void InitObserver::SetModuleInitTime(ModuleType module, float startTime)
{
    ModuleInfo& info = InfoOf(module);
    const float now = CurrentTime();
    // Start 1.5 and now 4.0 store 2.5 s; a second call for the module replaces the value, whereas
    // unit records pile up.
    info.SetInitTime(now - startTime);
    Tarvel::Logger().LogInfo(
        engine::TextFormat::Format("{0} Initialization time: (+{1}) {2}", info.Name(), info.InitTime(), now));
}

void InitObserver::SetModuleUnitInitTime(ModuleType module, std::string_view name, float startTime,
                                         bool isUserDependent)
{
    ModuleInfo& info = InfoOf(module);
    const float now = CurrentTime();
    const float time = now - startTime;
    info.AddRecord(TimeRecord(std::string(name), time, isUserDependent));
    Tarvel::Logger().LogInfo(
        engine::TextFormat::Format("{0} time in {1} (+{2}) {3}", name, info.Name(), time, now));
}

void InitObserver::SubscribeToInitializer(IInitializable& service, ModuleType module,
                                          std::string_view serviceName)
{
    if (initializers_.contains(&service))
    {
        return;
    }
    Initializer& initializer = initializers_[&service];
    initializer.name = std::string(serviceName);
    initializer.module = module;
    initializer.startListener = service.OnServiceInitializationStart().Add([this](IInitializable* started)
                                                                           { OnServiceStarted(started); });
}

void InitObserver::OnServiceStarted(IInitializable* service)
{
    auto it = initializers_.find(service);
    // A doneListener other than 0 marks a service already being timed, so a repeated start event
    // keeps the first start time.
    if (it == initializers_.end() || it->second.doneListener != 0)
    {
        return;
    }
    it->second.startTime = CurrentTime();
    it->second.doneListener = service->OnServiceInitialized().Add(
        [this](IInitializable* done, InitializationStatus /*status*/) { OnServiceDone(done); });
}

void InitObserver::OnServiceDone(IInitializable* service)
{
    auto it = initializers_.find(service);
    if (it == initializers_.end())
    {
        return;
    }
    // Copied because the erase below destroys the entry whose name and start time the last line
    // still needs. The listener drops the status, so a failed service is timed like a successful
    // one.
    const Initializer initializer = it->second;
    service->OnServiceInitializationStart().Remove(initializer.startListener);
    service->OnServiceInitialized().Remove(initializer.doneListener);
    initializers_.erase(it);
    SetModuleUnitInitTime(initializer.module, initializer.name, initializer.startTime, false);
}

}  // namespace tarvel
