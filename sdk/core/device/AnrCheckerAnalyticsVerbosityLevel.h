// AnrCheckerAnalyticsVerbosityLevel: which watchdog reports become analytics events.
#pragma once

namespace tarvel
{

enum class AnrCheckerAnalyticsVerbosityLevel : int
{
    None = 0,
    Minimal = 1,  // the previous session's freeze only
    All = 2,      // also freezes and false alarms as they happen
};

}  // namespace tarvel
