// GameAnalyticsConstants: the GameAnalytics module's event and parameter names.
#pragma once

namespace tarvel::GameAnalyticsConstants
{

inline constexpr const char* Missing = "missing";
inline constexpr const char* LevelStart = "game_start_level";
inline constexpr const char* LevelContinue = "game_continue_level";
inline constexpr const char* LevelFinish = "game_complete_level";
inline constexpr const char* LevelFail = "game_fail_level";
inline constexpr const char* Level = "level";
inline constexpr const char* LevelNumber = "level_number";
inline constexpr const char* LevelId = "level_id";
inline constexpr const char* AdFormat = "ad_format";
inline constexpr const char* TemplateName = "GameAnalytics";  // the SDK's scene object in the resources

}  // namespace tarvel::GameAnalyticsConstants
