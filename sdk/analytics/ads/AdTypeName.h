// AdTypeName: the name of one ad type as logs write it ("RewardedVideo").
#pragma once

#include <string_view>

#include "sdk/core/settings/AdType.h"

namespace tarvel
{

constexpr std::string_view AdTypeName(AdType adType)
{
    switch (adType)
    {
        case AdType::None:
            return "None";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Banner:
            return "Banner";
        case AdType::InGameAds:
            return "InGameAds";
    }
    return "Unknown";
}

}  // namespace tarvel
