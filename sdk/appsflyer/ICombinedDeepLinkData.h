// ICombinedDeepLinkData: a deep link joined with the install's conversion data once both are known.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/utils/JsonValue.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace tarvel
{

class ICombinedDeepLinkData
{
public:
    virtual ~ICombinedDeepLinkData() = default;
    virtual std::optional<bool> IsFirstLaunch() const = 0;
    virtual std::optional<bool> IsNonOrganicInstall() const = 0;
    virtual const std::optional<vendors::DeepLinkEventArgs>& DeepLink() const = 0;
    virtual const std::optional<JsonObject>& Conversion() const = 0;
    virtual const std::optional<JsonObject>& CombinedDeepLink() const = 0;
    virtual const JsonValue* operator[](std::string_view key) const = 0;  // the combined map's value
    // Each none when its map is missing or lacks the key.
    virtual const JsonValue* GetDeepLinkValue(std::string_view key) const = 0;
    virtual const JsonValue* GetConversionValue(std::string_view key) const = 0;
    virtual const JsonValue* GetCombinedDeepLinkValue(std::string_view key) const = 0;
};

}  // namespace tarvel
