// AnrCheckerInitializer: starts the ANR watchdog before the first scene exists and binds it for the
// application-health analytics.
#pragma once

namespace tarvel
{

class AnrCheckerInitializer
{
public:
    // Throws when the native watchdog cannot be created (the entry-point runner logs it and goes on);
    // IAnrChecker then stays unbound.
    static void BeforeSceneLoaded();
    static void RegisterEntryPoint();
};

}  // namespace tarvel
