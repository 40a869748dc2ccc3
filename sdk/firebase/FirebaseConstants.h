// FirebaseConstants: the Firebase service's name, milestone limits, event and parameter names.
#pragma once

namespace tarvel::FirebaseConstants
{

// Being inline, each constant is one object across the whole program, so many source files can
// include them without duplicate definitions.
inline constexpr const char* ServiceName = "Firebase";
inline constexpr int MaxNotifyLevel = 20;
inline constexpr int MaxInterstitialsCount = 15;
inline constexpr int MaxRewardedVideosCount = 10;

namespace EventNames
{
// The two impression names are distinct strings, so an event sent under one is not counted under
// the other.
inline constexpr const char* AdImpressionEventName = "ad_impression";
inline constexpr const char* CustomAdImpressionEventName = "custom_ad_impression";
inline constexpr const char* LevelAchieved = "af_level_achieved";
inline constexpr const char* AdInterstitial = "af_ad_interstitial";
inline constexpr const char* AdReward = "af_ad_reward";
}  // namespace EventNames

namespace EventParameters
{
inline constexpr const char* AdPlatform = "ad_platform";
inline constexpr const char* AdFormat = "ad_format";
inline constexpr const char* AdSource = "ad_source";
inline constexpr const char* AdUnitName = "ad_unit_name";
inline constexpr const char* Placement = "placement";
// Firebase Analytics takes a monetary value together with its currency, so the two parameters
// belong in the same event.
inline constexpr const char* Currency = "currency";
inline constexpr const char* Value = "value";
}  // namespace EventParameters

}  // namespace tarvel::FirebaseConstants
