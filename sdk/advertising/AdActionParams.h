// AdActionParams: the record of one ad event, filled by the module that raises it.
#pragma once

#include <optional>
#include <string>

#include "sdk/advertising/IAdActionParamsWriter.h"
#include "sdk/advertising/IMediationAdActionParamsWriter.h"
#include "sdk/analytics/ads/IMediationAdActionParams.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

// Holds the event's data once and offers it through separate interfaces: IMediationAdActionParams
// for reading, the two writer interfaces for filling it in. Code given only the reading side
// cannot change the record. A field nobody has set keeps its default, so readers must expect empty
// strings, error code 0 and revenue 0.
class AdActionParams final : public IMediationAdActionParams,
                             public IAdActionParamsWriter,
                             public IMediationAdActionParamsWriter
{
public:
    AdActionParams() = default;
    AdActionParams(tarvel::AdType adType, AdActionResultType result, std::string_view placement = {})
        : adType_(adType), result_(result), placement_(placement)
    {
    }

    // Inside the class the plain name AdType means this method, so the enum has to be written
    // tarvel::AdType throughout.
    tarvel::AdType AdType() const override { return adType_; }
    AdActionResultType ActionResultType() const override { return result_; }
    int ErrorCode() const override { return errorCode_; }
    // The string getters return references into this record, so a caller that outlives it, or that
    // needs the value after a later setter call, must take a copy.
    const std::string& ErrorMessage() const override { return errorMessage_; }
    const std::string& Placement() const override { return placement_; }
    const std::string& CreativeId() const override { return creativeId_; }
    std::string AdTypeName() const override;
    const std::string& MediationName() const override { return mediationName_; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& AdFormatName() const override { return adFormatName_; }
    const std::string& AdNetworkName() const override { return adNetworkName_; }
    const std::string& CountryCode() const override { return countryCode_; }
    double Revenue() const override { return revenue_; }
    // Null until the first SetImpressionParameter call, which separates "no impression data" from
    // an object with no entries. The pointer leads into this record and must not be kept beyond
    // it.
    const JsonObject* GetImpressionParameters() const override
    {
        return impressionParameters_ ? &*impressionParameters_ : nullptr;
    }

    void SetAdType(tarvel::AdType adType) override { adType_ = adType; }
    void SetActionResultType(AdActionResultType result) override { result_ = result; }
    void SetError(int code, std::string_view message) override
    {
        errorCode_ = code;
        errorMessage_ = message;
    }
    void SetPlacement(std::string_view placement) override { placement_ = placement; }
    void SetCreativeId(std::string_view creativeId) override { creativeId_ = creativeId; }
    void SetMediationName(std::string_view name) override { mediationName_ = name; }
    void SetAdNetworkName(std::string_view name) override { adNetworkName_ = name; }
    void SetAdFormatName(std::string_view name) override { adFormatName_ = name; }
    void SetCountryCode(std::string_view code) override { countryCode_ = code; }
    void SetRevenue(double revenue) override { revenue_ = revenue; }
    void SetImpressionParameter(std::string_view key, JsonValue value) override;
    // Not an override, unlike the other setters: the ad unit is set through the concrete type.
    void SetAdUnitId(std::string_view id) { adUnitId_ = id; }

private:
    tarvel::AdType adType_ = tarvel::AdType::None;
    AdActionResultType result_ = AdActionResultType::Unknown;
    int errorCode_ = 0;
    std::string errorMessage_, placement_, creativeId_;
    std::string mediationName_, adUnitId_, adFormatName_, adNetworkName_, countryCode_;
    double revenue_ = 0.0;
    // Stays empty for events without impression data, so no JSON object is built for them.
    std::optional<JsonObject> impressionParameters_;
};

}  // namespace tarvel
