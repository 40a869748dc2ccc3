/*
 * Registers the watchdog's enum, its settings class and the asset with the engine's type registry,
 * in that order, so that each type follows the ones its fields use.
 */
#include "sdk/anrchecker/AnrCheckerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/anrchecker/AnrCheckerSettings.h"

namespace tarvel
{

void RegisterAnrCheckerTypes()
{
    // The settings asset holds the verbosity by name.
    engine::TypeRegistry::RegisterEnum<AnrCheckerAnalyticsVerbosityLevel>(
        [](engine::EnumBuilder<AnrCheckerAnalyticsVerbosityLevel>& e)
        {
            e.Name("tarvel::AnrCheckerAnalyticsVerbosityLevel");
            // These texts are separate from the enumerators, so renaming an enumerator leaves the
            // registered name unchanged.
            e.Value("None", AnrCheckerAnalyticsVerbosityLevel::None)
                .Value("Minimal", AnrCheckerAnalyticsVerbosityLevel::Minimal)
                .Value("All", AnrCheckerAnalyticsVerbosityLevel::All);
        });
    engine::TypeRegistry::Register<CheckerSettings>();
    engine::TypeRegistry::Register<AnrCheckerSettings>();
}

}  // namespace tarvel
