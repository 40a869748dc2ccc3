/*
 * Connects a derived A/B reader to remote config: Install subscribes to status changes, and each
 * status other than NotInitialized makes the reader refill its data.
 */
#include "sdk/remoteconfig/AbTestInstallerBase.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace tarvel
{

AbTestInstallerBase::~AbTestInstallerBase()
{
    // The listener captures this, so it has to go before the object does. The pointer is null if
    // Install found no remote config.
    if (RemoteConfig)
        RemoteConfig->StatusChanged().Remove(subscription_);
}

void AbTestInstallerBase::Install()
{
    RemoteConfig = ServiceLocator().Resolve<IRemoteConfig>();
    if (!RemoteConfig)
        return;
    subscription_ = RemoteConfig->StatusChanged().Add(
        [this](RemoteConfigStatus status)
        {
            if (status != RemoteConfigStatus::NotInitialized)
                UpdateABTestData();
        });
}

}  // namespace tarvel
