// TestCrossPromoParams: a settable cross-promotion ad report for the attribution tests.
#pragma once

#include <string>

#include "sdk/analytics/ads/ICrossPromoAdActionParams.h"

namespace appsflyertest
{

// Supplies a complete cross-promotion ad report with fixed defaults, whose public fields a test
// can change before passing it to the service.
struct TestCrossPromoParams final : public tarvel::ICrossPromoAdActionParams
{
    // Returned by both AdType() and CrossPromoAdType(), so the two agree.
    tarvel::AdType type = tarvel::AdType::Banner;
    // The text getters return references, so they need members that outlive the call; `empty`
    // serves the ones with nothing to say. The blank and the ampersand in the other values have a
    // special meaning in a URL query.
    std::string empty, creativeId = "cr 7", creativeName = "Red&Fast", appName = "Racer";
    std::string campaign = "spring sale", appId = "com.example.racer", mediation = "CrossPromo";

    tarvel::AdType AdType() const override { return type; }
    tarvel::AdActionResultType ActionResultType() const override
    {
        return tarvel::AdActionResultType::Success;
    }
    int ErrorCode() const override { return 0; }
    const std::string& ErrorMessage() const override { return empty; }
    const std::string& Placement() const override { return empty; }
    const std::string& CreativeId() const override { return creativeId; }
    // Fixed text that does not follow `type`: a test that sets another type still gets "banner".
    std::string AdTypeName() const override { return "banner"; }
    tarvel::AdType CrossPromoAdType() const override { return type; }
    const std::string& MediationName() const override { return mediation; }
    const std::string& CreativeName() const override { return creativeName; }
    const std::string& AppName() const override { return appName; }
    const std::string& CampaignName() const override { return campaign; }
    const std::string& PlatformAppId() const override { return appId; }
    const std::string& SourceType() const override { return empty; }
    int Retry() const override { return 0; }
    float Timeout() const override { return 0.0f; }
};

}  // namespace appsflyertest
