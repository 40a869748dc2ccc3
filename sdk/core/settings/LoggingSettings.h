// LoggingSettings: the SDK log threshold per build kind, and the player-set override kept in the
// settings store under "TarvelSDK.Logging.LogLevel".
#pragma once

#include <optional>
#include <string_view>

#include "sdk/core/logging/LogLevel.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class LoggingSettings
{
public:
    static constexpr std::string_view kLogLevelKey = "TarvelSDK.Logging.LogLevel";

    tarvel::LogLevel EditorLogLevel() const { return editorLogLevel_; }
    tarvel::LogLevel DebugBuildLogLevel() const { return debugBuildLogLevel_; }
    tarvel::LogLevel ReleaseBuildLogLevel() const { return releaseBuildLogLevel_; }
    bool IsIosDebugBuildLogsInConsoleEnabled() const { return isIosDebugBuildLogsInConsoleEnabled_; }

    // The device build's level.
    tarvel::LogLevel EnvironmentLogLevel() const { return releaseBuildLogLevel_; }
    // The stored override when its text is a level name (any letter case) or an integer.
    std::optional<tarvel::LogLevel> OverridenLogLevel() const;
    // Nothing, or the release level, deletes the override; any other level is stored by name.
    void SetOverridenLogLevel(std::optional<tarvel::LogLevel> level) const;
    tarvel::LogLevel CurrentLogLevel() const;
    bool IsExternalSdkInfoLogEnabled() const;  // the current level lets info messages through

    static void Reflect(engine::TypeBuilder<LoggingSettings>& t);

private:
    tarvel::LogLevel editorLogLevel_ = tarvel::LogLevel::Info;
    tarvel::LogLevel debugBuildLogLevel_ = tarvel::LogLevel::Info;
    tarvel::LogLevel releaseBuildLogLevel_ = tarvel::LogLevel::Warning;
    bool isIosDebugBuildLogsInConsoleEnabled_ = true;
};

}  // namespace tarvel
