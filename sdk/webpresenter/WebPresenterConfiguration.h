// WebPresenterConfiguration: the web presenter module's load-time entry point.
#pragma once

namespace tarvel
{

class WebPresenterConfiguration
{
public:
    // After the first scene's objects exist: registers the WebPresenterInstaller.
    static void Configure();
    // Adds Configure to the SDK's load-time entry points.
    static void RegisterEntryPoints();
};

}  // namespace tarvel
