// DebugConfiguration: the debug module's load-time entry point; does nothing while the switch is off.
#pragma once

namespace tarvel
{

class DebugConfiguration
{
public:
    // Before the first scene loads: registers the DebugInstaller when TarvelDebug::IsDebug().
    static void Configure();
    static void RegisterEntryPoints();
};

}  // namespace tarvel
