// AdsLoader: base of the mediation modules: asks for an ad load and holds it until loading is allowed
// (auto-loading on, or the module's type among the active loading types), checked once per frame.
#pragma once

#include <memory>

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
    IRoutineRunner* RoutineRunner() const { return routineRunner_.get(); }
    AdvertisingSettings* Settings() const { return settings_.get(); }

private:
    engine::Routine WaitAndLoad();

    engine::RoutineHandle loading_;
    std::shared_ptr<IRoutineRunner> routineRunner_;
    std::shared_ptr<AdvertisingSettings> settings_;
};

}  // namespace tarvel
