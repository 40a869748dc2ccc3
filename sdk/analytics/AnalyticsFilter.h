// AnalyticsFilter: the process-wide event filter of each analytics vendor; none means everything passes.
#pragma once

#include <memory>

namespace tarvel
{

class IEventFilter;

class AnalyticsFilter
{
public:
    using Filter = std::shared_ptr<const IEventFilter>;

    // Each setter logs the new filter under the vendor's label, then stores it (an empty one too).
    static Filter OrvantaFilter();
    static void OrvantaFilter(Filter filter);
    static Filter AppMetricaAnalyticsFilter();
    static void AppMetricaAnalyticsFilter(Filter filter);
    static Filter GameAnalyticsFilter();
    static void GameAnalyticsFilter(Filter filter);
    static Filter FacebookAnalyticsFilter();
    static void FacebookAnalyticsFilter(Filter filter);
    static Filter FirebaseAnalyticsFilter();
    static void FirebaseAnalyticsFilter(Filter filter);
    static Filter AppsFlyerAnalyticsFilter();
    static void AppsFlyerAnalyticsFilter(Filter filter);

    // Tests only: removes every filter.
    static void Reset();
};

}  // namespace tarvel
