/*
 * Holds an ad request back until the settings allow loading. LoadAd starts WaitAndLoad on the
 * routine runner, the routine waits on IsAdCanBeLoaded, and StartLoadingAd then ends the wait.
 * loading_ ties these together: while it is running, further requests are only logged.
 */
#include "sdk/advertising/AdsLoader.h"

#include "engine/base/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
// Falls back to the enum's number when the type is not registered for reflection.
std::string TypeName(tarvel::AdType type)
{
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<tarvel::AdType>())
        return info->ToText(static_cast<int64_t>(type));
    return std::to_string(static_cast<int>(type));
}
}  // namespace

AdsLoader::AdsLoader(std::shared_ptr<IRoutineRunner> routineRunner,
                     std::shared_ptr<AdvertisingSettings> settings)
    : routineRunner_(routineRunner ? std::move(routineRunner)
                                   : Tarvel::ServiceLocator().Resolve<IRoutineRunner>()),
      settings_(settings ? std::move(settings) : Tarvel::ServiceLocator().Resolve<AdvertisingSettings>())
{
    // The SDK's runner lives on its root object, which the container does not own.
    if (auto* component = dynamic_cast<engine::Component*>(routineRunner_.get()))
    {
        // The shared pointer cannot tell when the component is destroyed, so a Ref watches it. The
        // flag is needed because an empty Ref alone could also mean a runner that was never a
        // component.
        runnerComponent_ = component;
        runnerIsComponent_ = true;
    }
}

// The waiting routine uses this object, so it must be stopped before the object goes.
AdsLoader::~AdsLoader()
{
    if (IRoutineRunner* runner = RoutineRunner())
        runner->Stop(loading_);
}

IRoutineRunner* AdsLoader::RoutineRunner() const
{
    if (runnerIsComponent_ && !runnerComponent_)
        return nullptr;
    return routineRunner_.get();
}

bool AdsLoader::IsAdCanBeLoaded() const
{
    if (!settings_)
        return false;
    const int bits = static_cast<int>(AdType());
    // All bits of the type must be active: with type bits 2 and active bits 6, 6 & 2 gives 2 and
    // loading is allowed; with active bits 4 it gives 0.
    return settings_->IsAdAutoLoadingEnabled() ||
           (static_cast<int>(settings_->ActiveLoadingAdModules()) & bits) == bits;
}

void AdsLoader::LoadAd()
{
    const std::string name = TypeName(AdType());
    if (loading_.IsRunning())
    {
        Tarvel::Logger().LogInfo(name + " LoadAd already was requested");
        return;
    }
    Tarvel::Logger().LogInfo(name + " LoadAd requested");
    if (IRoutineRunner* runner = RoutineRunner())
        loading_ = runner->Run(WaitAndLoad());
}

engine::Routine AdsLoader::WaitAndLoad()
{
    co_await engine::WaitUntil{[this]
                               {
                                   return IsAdCanBeLoaded();
                               }};
    StartLoadingAd();
}

void AdsLoader::StartLoadingAd()
{
    Tarvel::Logger().LogInfo(engine::TextFormat::Format(
        "{0} LoadAd {1} loading available => mediation request", TypeName(AdType()), TypeName(AdType())));
    // Clears the handle while WaitAndLoad is on its last step, so the next LoadAd is not taken for
    // a repeat. An override has to call this base version to keep that.
    loading_.Reset();
}

}  // namespace tarvel
