// IAdActionParamsWriter: how a module fills the common part of an ad report.
#pragma once

#include <string_view>

#include "sdk/analytics/ads/AdActionResultType.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

class IAdActionParamsWriter
{
public:
    virtual ~IAdActionParamsWriter() = default;
    virtual void SetAdType(AdType adType) = 0;
    virtual void SetActionResultType(AdActionResultType result) = 0;
    virtual void SetError(int code, std::string_view message) = 0;
    virtual void SetPlacement(std::string_view placement) = 0;
    virtual void SetCreativeId(std::string_view creativeId) = 0;
};

}  // namespace tarvel
