// CombinedDeepLinkData: the deep link's entries first, then the conversion entries it lacks or leaves
// empty.
#pragma once

#include "sdk/appsflyer/ICombinedDeepLinkData.h"

namespace tarvel
{

// The inputs arrive separately, in either order; the combined map is none until ComputeCombined is
// called.
class CombinedDeepLinkData final : public ICombinedDeepLinkData
{
public:
    std::optional<bool> IsFirstLaunch() const override { return isFirstLaunch_; }
    std::optional<bool> IsNonOrganicInstall() const override { return isNonOrganicInstall_; }
    const std::optional<vendors::DeepLinkEventArgs>& DeepLink() const override { return deepLink_; }
    const std::optional<JsonObject>& Conversion() const override { return conversion_; }
    const std::optional<JsonObject>& CombinedDeepLink() const override { return combined_; }
    // Reads the combined map alone, so it gives none before ComputeCombined even if the deep link
    // has the key.
    const JsonValue* operator[](std::string_view key) const override { return GetCombinedDeepLinkValue(key); }
    const JsonValue* GetDeepLinkValue(std::string_view key) const override;
    const JsonValue* GetConversionValue(std::string_view key) const override;
    const JsonValue* GetCombinedDeepLinkValue(std::string_view key) const override;

    void SetDeepLink(const vendors::DeepLinkEventArgs& deepLink);
    void SetConversion(std::optional<JsonObject> conversion);
    void ComputeCombined();
    void Dispose();
    std::string ToString() const;

private:
    // Both flags are none until SetConversion receives a map, and none again when it receives
    // nothing; with a map they are true or false.
    std::optional<bool> isFirstLaunch_;
    std::optional<bool> isNonOrganicInstall_;
    std::optional<vendors::DeepLinkEventArgs> deepLink_;
    // Parsed from the JSON of deepLink_; none beside a set deepLink_ means that text was empty or
    // unreadable.
    std::optional<JsonObject> deepLinkMap_;
    std::optional<JsonObject> conversion_;
    std::optional<JsonObject> combined_;
};

}  // namespace tarvel
