/*
 * Records each call as text in the call log, then appends it to the event journal under one vendor
 * name; nothing is sent anywhere.
 */
#include "vendors/appmetrica/AppMetricaSdkStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{
constexpr std::string_view kVendor = "AppMetrica";
}  // namespace

void AppMetricaSdkStandIn::Activate(const AppMetricaConfig& config)
{
    // Reduces the key to a yes or no, so its text reaches neither the log nor the journal.
    activatedWithKey = !config.apiKey.empty();
    calls.Record(std::string("Activate(logs=") + (config.logs ? "true" : "false") + ")");
    EventJournal::Append(kVendor, "Activate", {{"has_key", activatedWithKey}, {"logs", config.logs}});
}

void AppMetricaSdkStandIn::ReportEvent(const std::string& name)
{
    calls.Record("ReportEvent(" + name + ")");
    EventJournal::Append(kVendor, "ReportEvent", {{"name", name}});
}

void AppMetricaSdkStandIn::ReportEvent(const std::string& name, const std::string& json)
{
    calls.Record("ReportEvent(" + name + ", " + json + ")");
    // With exceptions turned off, bad input such as "{a" yields a discarded value instead of
    // throwing; the call log already holds the raw text.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(json, nullptr, false);
    if (params.is_discarded())
        params = json;  // kept as text when the SDK was handed something that is not JSON
    EventJournal::Append(kVendor, "ReportEvent", {{"name", name}, {"params", params}});
}

void AppMetricaSdkStandIn::SendEventsBuffer()
{
    calls.Record("SendEventsBuffer");
    EventJournal::Append(kVendor, "SendEventsBuffer");
}

}  // namespace vendors
