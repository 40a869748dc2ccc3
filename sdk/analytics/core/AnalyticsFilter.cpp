/*
 * Keeps one event filter per analytics vendor in a process-wide table guarded by a single mutex.
 * The public getters and setters are thin wrappers that pick a slot and go through Get or Set. Set
 * also logs the change, naming the blocked events or warning that the filter is empty. Filters can
 * therefore be replaced while other threads are reading them.
 */
#include "sdk/analytics/core/AnalyticsFilter.h"

#include <mutex>
#include <string>
#include <string_view>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// The values index both the label table and the filter slots. A new vendor goes before
// VendorCount, which sizes the two arrays.
enum Vendor
{
    Orvanta,
    AppMetrica,
    GameAnalytics,
    Facebook,
    Firebase,
    AppsFlyer,
    VendorCount,
};

// Must follow the order of Vendor. A label left out at the end would compile as an empty string,
// and swapped ones would log the wrong vendor.
constexpr std::string_view kLabels[VendorCount] = {"Orvanta",  "AppMetrica", "GameAnalytics",
                                                   "Facebook", "Firebase",   "AppsFlyer"};

struct Slots
{
    std::mutex mutex;
    AnalyticsFilter::Filter filters[VendorCount];
};

Slots& State()
{
    static Slots slots;
    return slots;
}

// The copy is made while the lock is held, so a later Set replaces the slot without touching what
// the caller received.
AnalyticsFilter::Filter Get(Vendor vendor)
{
    Slots& slots = State();
    std::lock_guard<std::mutex> lock(slots.mutex);
    return slots.filters[vendor];
}

// An empty filter is stored too, after the warning, and so clears whatever the slot held before.
void Set(Vendor vendor, AnalyticsFilter::Filter filter)
{
    const std::string label(kLabels[vendor]);
    if (!filter)
    {
        Tarvel::Logger().LogWarning("Set empty filter for " + label +
                                    ", check for proper json format of filter");
    }
    else
    {
        std::string line = "Set filter for " + label + " with events:";
        // For Firebase with blocked events a and b the line reads "Set filter for Firebase with
        // events: a; b;".
        for (const std::string& name : filter->GetBlockedEvents())
            line += " " + name + ";";
        Tarvel::Logger().LogInfo(line);
    }
    // The lock is taken only after logging, so the mutex is not held while the logger runs and
    // other threads wait just for the assignment. The move comes last because the loop above still
    // reads the filter.
    Slots& slots = State();
    std::lock_guard<std::mutex> lock(slots.mutex);
    slots.filters[vendor] = std::move(filter);
}

}  // namespace

AnalyticsFilter::Filter AnalyticsFilter::OrvantaFilter()
{
    return Get(Orvanta);
}
void AnalyticsFilter::SetOrvantaFilter(Filter filter)
{
    Set(Orvanta, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::AppMetricaAnalyticsFilter()
{
    return Get(AppMetrica);
}
void AnalyticsFilter::SetAppMetricaAnalyticsFilter(Filter filter)
{
    Set(AppMetrica, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::GameAnalyticsFilter()
{
    return Get(GameAnalytics);
}
void AnalyticsFilter::SetGameAnalyticsFilter(Filter filter)
{
    Set(GameAnalytics, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::FacebookAnalyticsFilter()
{
    return Get(Facebook);
}
void AnalyticsFilter::SetFacebookAnalyticsFilter(Filter filter)
{
    Set(Facebook, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::FirebaseAnalyticsFilter()
{
    return Get(Firebase);
}
void AnalyticsFilter::SetFirebaseAnalyticsFilter(Filter filter)
{
    Set(Firebase, std::move(filter));
}
AnalyticsFilter::Filter AnalyticsFilter::AppsFlyerAnalyticsFilter()
{
    return Get(AppsFlyer);
}
void AnalyticsFilter::SetAppsFlyerAnalyticsFilter(Filter filter)
{
    Set(AppsFlyer, std::move(filter));
}

void AnalyticsFilter::Reset()
{
    Slots& slots = State();
    // Held for the whole loop, so no Get or Set can run between two slots being emptied. Unlike
    // Set with an empty filter, this logs nothing.
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (Filter& filter : slots.filters)
        filter.reset();
}

}  // namespace tarvel
