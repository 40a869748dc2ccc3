/*
 * Fills the watchdog settings from explicit values and describes the same fields to the engine's
 * reflection, so a settings object can come from code or from an asset.
 */
#include "sdk/anrchecker/CheckerSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

// Values are stored as given, without range checks. The log level is not a parameter: it keeps its
// initial 1 until EnableLogging changes it.
CheckerSettings::CheckerSettings(int checkInterval, int checkTimeout, int healthCheckTimeout,
                                 bool useAutoKilling, bool useAutoRestart, bool logAllThreads,
                                 int maxLinesNumberForStackTraceCache,
                                 AnrCheckerAnalyticsVerbosityLevel analyticsVerbosityLevel)
    : checkInterval_(checkInterval),
      checkTimeout_(checkTimeout),
      healthCheckTimeout_(healthCheckTimeout),
      useAutoKilling_(useAutoKilling),
      useAutoRestart_(useAutoRestart),
      logAllThreads_(logAllThreads),
      maxLinesNumberForStackTraceCache_(maxLinesNumberForStackTraceCache),
      analyticsVerbosityLevel_(analyticsVerbosityLevel)
{
}

// The registered names are plain strings, so renaming a member does not change them; a new member
// needs its own line here to be reflected.
void CheckerSettings::Reflect(engine::TypeBuilder<CheckerSettings>& t)
{
    t.Name("tarvel::CheckerSettings");
    t.Field("_checkInterval", &CheckerSettings::checkInterval_);
    t.Field("_checkTimeout", &CheckerSettings::checkTimeout_);
    t.Field("_healthCheckTimeout", &CheckerSettings::healthCheckTimeout_);
    t.Field("_useAutoKilling", &CheckerSettings::useAutoKilling_);
    t.Field("_useAutoRestart", &CheckerSettings::useAutoRestart_);
    t.Field("_logAllThreads", &CheckerSettings::logAllThreads_);
    t.Field("_maxLinesNumberForStackTraceCache", &CheckerSettings::maxLinesNumberForStackTraceCache_);
    t.Field("_analyticsVerbosityLevel", &CheckerSettings::analyticsVerbosityLevel_);
    t.Field("_logLevel", &CheckerSettings::logLevel_);
}

}  // namespace tarvel
