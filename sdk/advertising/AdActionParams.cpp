/*
 * Names an ad type as text and collects impression parameters in an object created on first use.
 */
#include "sdk/advertising/AdActionParams.h"

namespace tarvel
{

std::string AdActionParams::AdTypeName() const
{
    switch (adType_)
    {
        case tarvel::AdType::Banner:
            return "banner";
        case tarvel::AdType::Interstitial:
            return "interstitial";
        case tarvel::AdType::RewardedVideo:
            return "video";
        // None, in-game and combined types give an empty name.
        default:
            return {};
    }
}

void AdActionParams::SetImpressionParameter(std::string_view key, JsonValue value)
{
    if (!impressionParameters_)
        impressionParameters_.emplace();
    impressionParameters_->Set(key, std::move(value));
}

}  // namespace tarvel
