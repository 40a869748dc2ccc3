/*
 * Chooses at load time whether this backend supplies remote configuration. If the settings prefer
 * another service, it leaves the container untouched; otherwise it binds the listener and the
 * service and adds the test reader.
 */
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigConfigurator.h"

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase_remoteconfig/FirebaseAbTestInstaller.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigUpdateListener.h"
#include "sdk/remoteconfig/IRemoteConfigService.h"
#include "sdk/remoteconfig/IRemoteConfigUpdateListener.h"

namespace tarvel
{

void FirebaseRemoteConfigConfigurator::Configure()
{
    if (Tarvel::Settings().RemoteConfigSettings().PreferredRemoteConfigService() !=
        RemoteConfigSettings::RemoteConfigService::Firebase)
        return;
    IServiceLocator& locator = Tarvel::ServiceLocator();
    locator.Bind<IRemoteConfigUpdateListener>().AsSingleton<FirebaseRemoteConfigUpdateListener>();
    // The service and the test installer are built right here and keep the native client pointer
    // they get at that moment, so the client must be installed before Configure runs.
    locator.Bind<IRemoteConfigService>().FromInstance(std::make_shared<FirebaseRemoteConfigService>());
    locator.AddInstaller(std::make_shared<FirebaseAbTestInstaller>());
}

}  // namespace tarvel
