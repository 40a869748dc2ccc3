// TestAdParams: a settable ad report for the ad analytics tests.
#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/ads/IMediationAdActionParams.h"
#include "sdk/core/utils/JsonObject.h"

namespace analyticstest
{

// The string getters return references into this object, so a caller may use them only while it
// lives, and a changed field shows at the next call.
struct TestAdParams final : public tarvel::IMediationAdActionParams
{
    tarvel::AdType type = tarvel::AdType::Interstitial;
    tarvel::AdActionResultType result = tarvel::AdActionResultType::Success;
    int errorCode = 0;
    // Only placement and creativeId have text here; errorMessage starts empty, in line with the
    // Success result and error code 0.
    std::string errorMessage, placement = "level_end", creativeId = "cr1";
    std::string mediation = "Med", adUnit = "unit", format = "INTER", network = "Net", country = "DE";
    double revenue = 0.0;
    std::optional<tarvel::JsonObject> impression;

    tarvel::AdType AdType() const override { return type; }
    tarvel::AdActionResultType ActionResultType() const override { return result; }
    int ErrorCode() const override { return errorCode; }
    const std::string& ErrorMessage() const override { return errorMessage; }
    const std::string& Placement() const override { return placement; }
    const std::string& CreativeId() const override { return creativeId; }
    // Fixed text that does not follow the type field: it stays the same when a test sets another
    // ad type.
    std::string AdTypeName() const override { return "interstitial"; }
    const std::string& MediationName() const override { return mediation; }
    const std::string& AdUnitId() const override { return adUnit; }
    const std::string& AdFormatName() const override { return format; }
    const std::string& AdNetworkName() const override { return network; }
    const std::string& CountryCode() const override { return country; }
    double Revenue() const override { return revenue; }
    const tarvel::JsonObject* GetImpressionParameters() const override
    {
        // An empty optional becomes null, meaning no impression data. Otherwise the pointer leads
        // into this object and is valid until impression is reset or the object goes away.
        return impression ? &*impression : nullptr;
    }
};

}  // namespace analyticstest
