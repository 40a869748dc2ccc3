/*
 * Works out the log level in force: a usable override from the settings store wins, otherwise the
 * release build's level applies. The override lives in the store and not in this record, which is
 * why it can be set through a const method.
 */
#include "sdk/core/settings/LoggingSettings.h"

#include "engine/reflect/TypeRegistry.h"

#include "engine/base/SettingsStore.h"

namespace tarvel
{

std::optional<LogLevel> LoggingSettings::OverridenLogLevel() const
{
    const engine::SettingsStore& store = engine::SettingsStore::Current();
    if (!store.HasKey(kLogLevelKey))
    {
        return std::nullopt;
    }
    return ParseLogLevel(store.GetString(kLogLevelKey));
}

void LoggingSettings::SetOverridenLogLevel(std::optional<LogLevel> level) const
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // The empty check must come first, as *level needs a value. With the release level at its
    // default Warning, setting Warning deletes the key, and the level then follows the release
    // setting.
    if (!level || *level == releaseBuildLogLevel_)
    {
        store.DeleteKey(kLogLevelKey);
        return;
    }
    store.SetString(kLogLevelKey, LogLevelName(*level));
}

LogLevel LoggingSettings::CurrentLogLevel() const
{
    return OverridenLogLevel().value_or(EnvironmentLogLevel());
}

bool LoggingSettings::IsExternalSdkInfoLogEnabled() const
{
    // Relies on the numeric order of LogLevel: only levels below Warning count, and Warning itself
    // gives false.
    return static_cast<int>(CurrentLogLevel()) < static_cast<int>(LogLevel::Warning);
}

void LoggingSettings::Reflect(engine::TypeBuilder<LoggingSettings>& t)
{
    t.Name("tarvel::LoggingSettings");
    t.Field("_editorLogLevel", &LoggingSettings::editorLogLevel_);
    t.Field("_debugBuildLogLevel", &LoggingSettings::debugBuildLogLevel_);
    t.Field("_releaseBuildLogLevel", &LoggingSettings::releaseBuildLogLevel_);
    t.Field("_isIosDebugBuildLogsInConsoleEnabled", &LoggingSettings::isIosDebugBuildLogsInConsoleEnabled_);
}

}  // namespace tarvel
