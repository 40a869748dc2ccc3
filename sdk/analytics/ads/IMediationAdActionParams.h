// IMediationAdActionParams: an ad report from a mediation module, with network and revenue details.
#pragma once

#include <string>

#include "sdk/analytics/ads/IAdActionParams.h"

namespace tarvel
{

class JsonObject;

class IMediationAdActionParams : public IAdActionParams
{
public:
    virtual const std::string& MediationName() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual const std::string& AdFormatName() const = 0;
    virtual const std::string& AdNetworkName() const = 0;
    virtual const std::string& CountryCode() const = 0;
    virtual double Revenue() const = 0;
    virtual const JsonObject* GetImpressionParameters() const = 0;  // may be none
};

}  // namespace tarvel
