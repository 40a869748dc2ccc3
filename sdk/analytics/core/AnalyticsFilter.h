// AnalyticsFilter: the remote event filter of each vendor, set by remote configuration and read by the
// vendor's service at every send. Any thread may read while another sets: a reader keeps the filter it
// got alive, so a swap never frees one in use.
#pragma once

#include <memory>

#include "sdk/analytics/core/IEventFilter.h"

namespace tarvel
{

class AnalyticsFilter
{
public:
    using Filter = std::shared_ptr<const IEventFilter>;

    // Every setter logs the new filter under the vendor's label, then stores it; nullptr removes filtering.
    static Filter OrvantaFilter();
    static void SetOrvantaFilter(Filter filter);
    static Filter AppMetricaAnalyticsFilter();
    static void SetAppMetricaAnalyticsFilter(Filter filter);
    static Filter GameAnalyticsFilter();
    static void SetGameAnalyticsFilter(Filter filter);
    static Filter FacebookAnalyticsFilter();
    static void SetFacebookAnalyticsFilter(Filter filter);
    static Filter FirebaseAnalyticsFilter();
    static void SetFirebaseAnalyticsFilter(Filter filter);
    static Filter AppsFlyerAnalyticsFilter();
    static void SetAppsFlyerAnalyticsFilter(Filter filter);

    // Tests only: removes every filter without logging.
    static void Reset();
};

}  // namespace tarvel
