// AdType: the ad formats, as flags so that settings can hold sets of them.
#pragma once

namespace engine
{
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

enum class AdType : int
{
    None = 0,
    RewardedVideo = 1,
    Interstitial = 2,
    Banner = 4,
    InGameAds = 8,
};

constexpr AdType operator|(AdType a, AdType b)
{
    return static_cast<AdType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdType operator&(AdType a, AdType b)
{
    return static_cast<AdType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr AdType operator~(AdType a)
{
    return static_cast<AdType>(~static_cast<int>(a));
}

void Reflect(engine::EnumBuilder<AdType>& e);

}  // namespace tarvel
