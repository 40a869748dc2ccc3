// MediationAdFormat: the ad formats of the mediation SDK; each has its own calls and callbacks.
#pragma once

namespace vendors
{

enum class MediationAdFormat : int
{
    Rewarded = 0,
    Interstitial = 1,
    Banner = 2,
};

const char* MediationAdFormatName(MediationAdFormat format);  // "rewarded", "interstitial", "banner"

}  // namespace vendors
