/*
 * Assembles the settings, builds the checker from them, starts it and only then binds it, so a
 * resolved IAnrChecker has already been started here.
 */
#include "sdk/anrchecker/AnrCheckerInitializer.h"

#include <memory>

#include "sdk/anrchecker/AnrChecker.h"
#include "sdk/anrchecker/AnrCheckerSettings.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AnrCheckerInitializer::BeforeSceneLoaded()
{
    tarvel::CheckerSettings settings;
    // A missing asset does not switch the watchdog off: the default settings are used. Only an
    // asset that is present and disabled ends the method, and then nothing is bound.
    if (std::shared_ptr<AnrCheckerSettings> asset = AnrCheckerSettings::Instance())
    {
        if (!asset->IsEnabled())
            return;
        settings = asset->CheckerSettings();
    }
    // Before the first scene the logger's installer may not have bound its record yet: read the asset's.
    auto logging = Tarvel::ServiceLocator().Resolve<LoggingSettings>();
    const bool infoLogs = logging
                              ? logging->IsExternalSdkInfoLogEnabled()
                              : tarvel::Settings::Instance()->LoggingSettings().IsExternalSdkInfoLogEnabled();
    // Has to come before the checker is built, because the settings are handed over in its
    // constructor.
    settings.EnableLogging(infoLogs);
    auto checker = std::make_shared<AnrChecker>(settings);
    checker->StartChecking();
    Tarvel::ServiceLocator().Bind<IAnrChecker>().FromInstance(checker);
}

void AnrCheckerInitializer::RegisterEntryPoint()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("AnrChecker", &AnrCheckerInitializer::BeforeSceneLoaded);
}

}  // namespace tarvel
