// AnalyticsEventsOverrideData: one vendor module's own milestone levels, replacing its every-N rule.
#pragma once

#include <set>
#include <vector>

#include "sdk/analytics/core/AnalyticsOverridableModule.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

struct AnalyticsEventsOverrideData
{
    AnalyticsOverridableModule AnalyticsModule = AnalyticsOverridableModule::None;
    std::vector<int> GameEventsOverride{5, 10, 15, 20};      // completed levels reported
    std::vector<int> RewardedEventsOverride{5, 10};          // rewarded views reported
    std::vector<int> InterstitialEventsOverride{5, 10, 15};  // interstitial views reported

    std::set<int> GameEventsOverrideHash() const
    {
        return {GameEventsOverride.begin(), GameEventsOverride.end()};
    }
    std::set<int> RewardedEventsOverrideHash() const
    {
        return {RewardedEventsOverride.begin(), RewardedEventsOverride.end()};
    }
    std::set<int> InterstitialEventsOverrideHash() const
    {
        return {InterstitialEventsOverride.begin(), InterstitialEventsOverride.end()};
    }

    static void Reflect(engine::TypeBuilder<AnalyticsEventsOverrideData>& t);
};

}  // namespace tarvel
