// IMediationAdActionParamsWriter: how a mediation module fills the network part of an ad report.
#pragma once

#include <string_view>

#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class IMediationAdActionParamsWriter
{
public:
    virtual ~IMediationAdActionParamsWriter() = default;
    virtual void SetMediationName(std::string_view name) = 0;
    virtual void SetAdNetworkName(std::string_view name) = 0;
    virtual void SetAdFormatName(std::string_view name) = 0;
    virtual void SetCountryCode(std::string_view code) = 0;
    virtual void SetRevenue(double revenue) = 0;
    virtual void SetImpressionParameter(std::string_view key, JsonValue value) = 0;
};

}  // namespace tarvel
