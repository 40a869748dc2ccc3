// OrvantaConfiguration: the in-house analytics module's load-time entry point.
#pragma once

namespace tarvel
{

class OrvantaConfiguration
{
public:
    static void Configure();           // adds a new OrvantaInstaller to the SDK container
    static void RegisterEntryPoint();  // runs Configure before the first scene loads
};

}  // namespace tarvel
