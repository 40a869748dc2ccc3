// CustomAdapterRequestAdData: the plain record of a custom network adapter's request.
#pragma once

#include "sdk/analytics/ads/ICustomAdapterRequestAdData.h"

namespace tarvel
{

// Gives code that builds a report writable fields, while the receiver sees only the read-only
// interface. The string and JSON accessors return references into this object, so they are valid
// only as long as the record lives.
struct CustomAdapterRequestAdData final : public ICustomAdapterRequestAdData
{
    std::string mediation;
    std::string adapter;
    // Qualified with the namespace because inside this struct plain AdType names the accessor
    // method.
    tarvel::AdType adType = tarvel::AdType::None;
    float time = 0.0f;  // request duration (s)
    int errorCode = 0;
    std::string errorMessage;
    JsonObject data;

    const std::string& Mediation() const override { return mediation; }
    const std::string& Adapter() const override { return adapter; }
    tarvel::AdType AdType() const override { return adType; }
    float Time() const override { return time; }
    int ErrorCode() const override { return errorCode; }
    const std::string& ErrorMessage() const override { return errorMessage; }
    const JsonObject& Data() const override { return data; }
};

}  // namespace tarvel
