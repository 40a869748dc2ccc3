// AdsLoader: base of the mediation modules: asks for an ad load and holds it until loading is allowed
// (auto-loading on, or the module's type among the active loading types), checked once per frame.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

class AdvertisingSettings;
class IRoutineRunner;

class AdsLoader
{
public:
    // Both resolved from Tarvel::ServiceLocator when not given.
    explicit AdsLoader(std::shared_ptr<IRoutineRunner> routineRunner = nullptr,
                       std::shared_ptr<AdvertisingSettings> settings = nullptr);
    virtual ~AdsLoader();
    AdsLoader(const AdsLoader&) = delete;
    AdsLoader& operator=(const AdsLoader&) = delete;

    virtual tarvel::AdType AdType() const = 0;
    void LoadAd();
    bool IsAdCanBeLoaded() const;

protected:
    // The base logs and ends the wait; a vendor module then sends its load request.
    virtual void StartLoadingAd();
    // The runner, or nullptr once a runner that is a scene component has gone with its object.
    IRoutineRunner* RoutineRunner() const;
    AdvertisingSettings* Settings() const { return settings_.get(); }

private:
    engine::Routine WaitAndLoad();

    engine::RoutineHandle loading_;
    std::shared_ptr<IRoutineRunner> routineRunner_;
    engine::Ref<engine::Component> runnerComponent_;  // set when the runner is a component
    bool runnerIsComponent_ = false;
    std::shared_ptr<AdvertisingSettings> settings_;
};

}  // namespace tarvel
