// AppLovinModuleEvents: the mediation SDK's callbacks for one ad format, as a module receives them.
#pragma once

#include <string>

#include "vendors/mediation/MediationAdFormat.h"

namespace tarvel
{

class AppLovinModuleEvents
{
public:
    virtual ~AppLovinModuleEvents() = default;
    virtual vendors::MediationAdFormat Format() const = 0;
    virtual void Start() = 0;  // the SDK has started: begin loading
    virtual void OnLoaded(const std::string& creativeId, const std::string& network) = 0;
    virtual void OnLoadFailed(int code, const std::string& message) = 0;
    virtual void OnDisplayed() = 0;
    virtual void OnDisplayFailed(int code, const std::string& message) = 0;
    virtual void OnRevenuePaid(double revenue, const std::string& network) = 0;
    virtual void OnClicked() = 0;
    virtual void OnReward() = 0;
    virtual void OnHidden() = 0;
};

}  // namespace tarvel
