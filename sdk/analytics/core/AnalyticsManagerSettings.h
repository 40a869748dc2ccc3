// AnalyticsManagerSettings: the analytics manager's start-up values.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/analytics/core/IAnalyticsManagerSettings.h"

namespace tarvel
{

// Holds values that are set in the constructor and have no setters, so the manager reads the same
// vendor list whenever it asks.
class AnalyticsManagerSettings final : public IAnalyticsManagerSettings
{
public:
    // Takes the list by value and moves it in, so a temporary list is passed on without copying
    // its pointers.
    AnalyticsManagerSettings(bool isTrackingEnabled, bool useLegacyEventSystem,
                             engine::GameObject* parentObject,
                             std::vector<std::shared_ptr<IAnalytics>> services)
        : isTrackingEnabled_(isTrackingEnabled),
          useLegacyEventSystem_(useLegacyEventSystem),
          parentObject_(parentObject),
          services_(std::move(services))
    {
    }
    bool IsTrackingEnabled() const override { return isTrackingEnabled_; }
    bool UseLegacyEventSystem() const override { return useLegacyEventSystem_; }
    engine::GameObject* ParentObject() const override { return parentObject_.Get(); }
    // Refers to the member itself: valid only while this object lives, so a caller keeps the
    // settings while iterating.
    const std::vector<std::shared_ptr<IAnalytics>>& Services() const override { return services_; }

private:
    bool isTrackingEnabled_;
    bool useLegacyEventSystem_;
    engine::Ref<engine::GameObject> parentObject_;
    std::vector<std::shared_ptr<IAnalytics>> services_;
};

}  // namespace tarvel
