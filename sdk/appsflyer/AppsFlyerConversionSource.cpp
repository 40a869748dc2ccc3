/*
 * Passes on the attribution SDK's conversion data when it differs from the last set received, even
 * across restarts. Incoming data is stripped of advertising identifiers and sorted by key, while a
 * hash of it is compared with the one in the settings store. The subscription lasts from
 * construction until Dispose or destruction.
 */
#include "sdk/appsflyer/AppsFlyerConversionSource.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/utils/SaveUtility.h"

namespace tarvel
{

namespace
{

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Ordinal ignoring case compares upper-case units, so '_' sorts after the letters.
std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

}  // namespace

AppsFlyerConversionSource::AppsFlyerConversionSource()
{
    subscription_ = AppsFlyerEvents::ConversionDataSuccess().Add([this](const JsonObject& data)
                                                                 { OnConversionData(data); });
}

AppsFlyerConversionSource::~AppsFlyerConversionSource()
{
    Dispose();
}

// Zero marks "not subscribed", so a second call, such as the destructor's after an explicit
// Dispose, does nothing.
void AppsFlyerConversionSource::Dispose()
{
    if (subscription_)
        AppsFlyerEvents::ConversionDataSuccess().Remove(subscription_);
    subscription_ = 0;
}

// Presence is checked separately, so a stored hash of 0 is not mistaken for no hash.
std::optional<int> AppsFlyerConversionSource::LastReceivedConversionHash()
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    if (!store.HasKey(kHashKey))
        return std::nullopt;
    return store.GetInt(kHashKey, 0);
}

std::string AppsFlyerConversionSource::HashText(const JsonObject& data)
{
    std::string text;
    // An entry k with text v adds "[k, v]". The first-launch flag is left out because it changes
    // between launches, and the same conversion would otherwise look new.
    for (const auto& [key, value] : data)
        if (Lower(key) != "is_first_launch")
            text += "[" + key + ", " + AppsFlyerText::Of(value) + "]";
    return text;
}

void AppsFlyerConversionSource::OnConversionData(const JsonObject& data)
{
    // These point into data, which stays unchanged for the whole call.
    std::vector<const JsonObject::Entry*> kept;
    for (const auto& entry : data)
    {
        const std::string key = Lower(entry.first);
        if (key != "idfa" && key != "advertising_id")
            kept.push_back(&entry);
    }
    if (kept.empty())
        return;
    // Keys that differ just in letter case keep their incoming order. "ab" comes before "a_b",
    // since 'B' (66) is less than '_' (95).
    std::stable_sort(kept.begin(), kept.end(),
                     [](const JsonObject::Entry* a, const JsonObject::Entry* b)
                     { return Upper(a->first) < Upper(b->first); });

    // The hash covers the incoming data in its own order, not the kept list, so a changed
    // advertising identifier also counts as new data.
    const std::int32_t hash = SaveUtility::ComputeHash(HashText(data));
    if (const std::optional<int> last = LastReceivedConversionHash(); last && *last == hash)
        return;
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(kHashKey, hash);
    // Saved before the subscribers run, so data whose handling fails is not delivered again on the
    // next launch.
    store.Save();

    JsonObject sorted;
    for (const JsonObject::Entry* entry : kept)
        sorted.Set(entry->first, entry->second);
    received_.Invoke(this, sorted);
}

}  // namespace tarvel
