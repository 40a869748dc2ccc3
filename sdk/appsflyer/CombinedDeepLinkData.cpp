/*
 * Holds a deep link and the conversion data as optional maps and merges them on request.
 * SetDeepLink parses the link's JSON, SetConversion derives two install flags from its map, and
 * ComputeCombined merges whatever is present. Neither setter refreshes the merged map, so
 * ComputeCombined must run again after a change. Lookups return pointers into these maps, to be
 * used only until the map is replaced or reset.
 */
#include "sdk/appsflyer/CombinedDeepLinkData.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

namespace
{

const JsonValue* Lookup(const std::optional<JsonObject>& map, std::string_view key)
{
    return map ? map->Find(key) : nullptr;
}

// A missing key gives false, not none. A JSON true arrives as "True" and " TRUE " is trimmed, so
// both count as true, while 1 becomes "1" and counts as false.
std::optional<bool> ParseBool(const JsonValue* value)
{
    if (!value)
        return false;
    std::string text = AppsFlyerText::Of(*value);
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    // For blank text the search finds nothing and npos + 1 wraps to 0, which leaves the string
    // empty.
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

const JsonValue* CombinedDeepLinkData::GetDeepLinkValue(std::string_view key) const
{
    return Lookup(deepLinkMap_, key);
}
const JsonValue* CombinedDeepLinkData::GetConversionValue(std::string_view key) const
{
    return Lookup(conversion_, key);
}
const JsonValue* CombinedDeepLinkData::GetCombinedDeepLinkValue(std::string_view key) const
{
    return Lookup(combined_, key);
}

void CombinedDeepLinkData::SetDeepLink(const vendors::DeepLinkEventArgs& deepLink)
{
    deepLink_ = deepLink;
    // Dropped first, so entries of an earlier link cannot outlive it when the new text is empty.
    deepLinkMap_.reset();
    if (deepLink.deepLinkJson.empty())
        return;
    try
    {
        deepLinkMap_ = AppsFlyerText::ParseObject(deepLink.deepLinkJson);
    }
    catch (const std::exception&)
    {
        deepLinkMap_.reset();  // an unreadable map counts as none
    }
}

void CombinedDeepLinkData::SetConversion(std::optional<JsonObject> conversion)
{
    conversion_ = std::move(conversion);
    if (!conversion_)
    {
        isFirstLaunch_.reset();
        isNonOrganicInstall_.reset();
        return;
    }
    isFirstLaunch_ = ParseBool(conversion_->Find("is_first_launch"));
    const JsonValue* status = conversion_->Find("af_status");
    // The match is exact and case-sensitive; a missing status gives false, not none.
    isNonOrganicInstall_ = status && AppsFlyerText::Of(*status) == "Non-organic";
}

void CombinedDeepLinkData::ComputeCombined()
{
    JsonObject combined = deepLinkMap_.value_or(JsonObject());
    if (conversion_)
        for (const auto& [key, value] : *conversion_)
        {
            const JsonValue* present = combined.Find(key);
            // With a link of {"a":"1","b":""} and a conversion of {"a":"2","b":"3"}, a stays "1"
            // and b becomes "3".
            if (!present || present->IsNull() || AppsFlyerText::Of(*present).empty())
                combined.Set(key, value);
        }
    combined_ = std::move(combined);
}

void CombinedDeepLinkData::Dispose()
{
    // Only the maps go; the deep link itself and both flags stay readable.
    deepLinkMap_.reset();
    conversion_.reset();
    combined_.reset();
}

std::string CombinedDeepLinkData::ToString() const
{
    const auto text = [](const std::optional<bool>& value)
    {
        return value ? (*value ? "True" : "False") : "";
    };
    std::string out = std::string("IsFirstLaunch: ") + text(isFirstLaunch_) +
                      ", IsNonOrganicInstall: " + text(isNonOrganicInstall_);
    if (combined_ && !combined_->Empty())
        out += ", CombinedDeepLink: " + JsonUtility::Serialize(*combined_);
    return out;
}

}  // namespace tarvel
