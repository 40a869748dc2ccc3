// AppMetricaConstants: the AppMetrica service's name and its event and parameter names.
#pragma once

namespace tarvel::AppMetricaConstants
{

inline constexpr const char* ServiceName = "AppMetrica";

namespace EventName
{
inline constexpr const char* LevelStart = "game_start_level";
inline constexpr const char* LevelContinue = "game_continue_level";
inline constexpr const char* LevelFinish = "game_complete_level";
inline constexpr const char* LevelFail = "game_fail_level";
inline constexpr const char* DeepLinkReceived = "appsflyer_deeplink_received";
}  // namespace EventName

namespace ParameterName
{
inline constexpr const char* LevelNumber = "level_number";
inline constexpr const char* LevelId = "level_id";
inline constexpr const char* Message = "message";
}  // namespace ParameterName

}  // namespace tarvel::AppMetricaConstants
