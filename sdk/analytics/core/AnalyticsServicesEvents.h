// AnalyticsServicesEvents: hands the attribution and Firebase ids to the in-house analytics service: the
// attribution id at its start and whenever a 30 s real-time poll sees it change, the Firebase id once.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class IOrvanta;
class IRoutineRunner;
class IServiceLocator;

class AnalyticsServicesEvents final : public IResolvable
{
public:
    static constexpr float kAppsFlyerIdPollInterval = 30.0f;  // real seconds between id reads

    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void StartAppsFlyerIdCheck();
    void SendFirebaseIdIfNeeded();

private:
    engine::Routine AppsFlyerIdCheck();
    std::shared_ptr<IOrvanta> Orvanta();

    IServiceLocator* serviceLocator_ = nullptr;
    std::shared_ptr<IRoutineRunner> routineRunner_;
    std::shared_ptr<IOrvanta> orvanta_;
    engine::RoutineHandle idCheck_;
};

}  // namespace tarvel
