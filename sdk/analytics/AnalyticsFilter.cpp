/*
 * Keeps one event filter per analytics vendor in a static table that several threads can use. The
 * public getters and setters are thin wrappers that pass a vendor index to Get and Set, which do
 * the locking and logging.
 */
#include "sdk/analytics/AnalyticsFilter.h"

#include <mutex>
#include <string>
#include <string_view>

#include "sdk/analytics/IEventFilter.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// Indexes both kLabels and gFilters, so a new vendor goes before kVendorCount and needs its label
// at the same position.
enum Vendor
{
    kOrvanta,
    kAppMetrica,
    kGameAnalytics,
    kFacebook,
    kFirebase,
    kAppsFlyer,
    kVendorCount,
};

constexpr std::string_view kLabels[kVendorCount] = {"Orvanta",  "AppMetrica", "GameAnalytics",
                                                    "Facebook", "Firebase",   "AppsFlyer"};

// Sends read the filters from the ANR thread as well as the main thread.
std::mutex gMutex;
// An empty entry means no filter is set for that vendor.
AnalyticsFilter::Filter gFilters[kVendorCount];

AnalyticsFilter::Filter Get(Vendor vendor)
{
    std::lock_guard<std::mutex> lock(gMutex);
    // Returns a copy of the pointer made under the lock, so a caller can go on using its filter
    // while another thread replaces the entry.
    return gFilters[vendor];
}

void Set(Vendor vendor, AnalyticsFilter::Filter filter)
{
    const std::string label(kLabels[vendor]);
    if (!filter)
    {
        // The warning doesn't stop the call: the empty filter is still stored and replaces the
        // previous one.
        Tarvel::Logger().LogWarning("Set empty filter for " + label +
                                    ", check for proper json format of filter");
    }
    else
    {
        std::string text = "Set filter for " + label + " with events:";
        for (const std::string& name : filter->GetBlockedEvents())
        {
            // Blocked events a and b for Firebase give "Set filter for Firebase with events: a;
            // b;".
            text += " " + name + ";";
        }
        Tarvel::Logger().LogInfo(text);
    }
    // Locked only for the store. The mutex isn't recursive, so logging under it would deadlock if
    // the logger came back to read a filter.
    std::lock_guard<std::mutex> lock(gMutex);
    gFilters[vendor] = std::move(filter);
}

}  // namespace

AnalyticsFilter::Filter AnalyticsFilter::OrvantaFilter()
{
    return Get(kOrvanta);
}
void AnalyticsFilter::OrvantaFilter(Filter filter)
{
    Set(kOrvanta, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::AppMetricaAnalyticsFilter()
{
    return Get(kAppMetrica);
}
void AnalyticsFilter::AppMetricaAnalyticsFilter(Filter filter)
{
    Set(kAppMetrica, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::GameAnalyticsFilter()
{
    return Get(kGameAnalytics);
}
void AnalyticsFilter::GameAnalyticsFilter(Filter filter)
{
    Set(kGameAnalytics, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::FacebookAnalyticsFilter()
{
    return Get(kFacebook);
}
void AnalyticsFilter::FacebookAnalyticsFilter(Filter filter)
{
    Set(kFacebook, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::FirebaseAnalyticsFilter()
{
    return Get(kFirebase);
}
void AnalyticsFilter::FirebaseAnalyticsFilter(Filter filter)
{
    Set(kFirebase, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::AppsFlyerAnalyticsFilter()
{
    return Get(kAppsFlyer);
}
void AnalyticsFilter::AppsFlyerAnalyticsFilter(Filter filter)
{
    Set(kAppsFlyer, std::move(filter));
}

void AnalyticsFilter::Reset()
{
    // One lock covers the whole loop, so no reader sees a half-cleared table.
    std::lock_guard<std::mutex> lock(gMutex);
    for (Filter& filter : gFilters)
    {
        filter.reset();
    }
}

}  // namespace tarvel
