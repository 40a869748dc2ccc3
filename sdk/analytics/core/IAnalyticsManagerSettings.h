// IAnalyticsManagerSettings: what the analytics manager starts with, built once by the module.
#pragma once

#include <memory>
#include <vector>

#include "sdk/analytics/core/IAnalytics.h"

namespace engine
{
class GameObject;
}  // namespace engine

namespace tarvel
{

class IAnalyticsManagerSettings
{
public:
    virtual ~IAnalyticsManagerSettings() = default;
    virtual bool IsTrackingEnabled() const = 0;
    virtual bool UseLegacyEventSystem() const = 0;
    virtual engine::GameObject* ParentObject() const = 0;  // "AnalyticsManager"; vendors parent under it
    virtual const std::vector<std::shared_ptr<IAnalytics>>& Services() const = 0;
};

}  // namespace tarvel
