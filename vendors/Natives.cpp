#include "vendors/Natives.h"

#include <mutex>

#include "vendors/apputility/AppStateListenerStandIn.h"
#include "vendors/apputility/AppUtilityStandIn.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/apputility/SoundUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"
#include "vendors/remoteconfig/RemoteConfigStandIn.h"

namespace vendors
{

namespace
{

struct Installed
{
    std::mutex mutex;
    std::shared_ptr<IAppUtilityNative> appUtility = std::make_shared<AppUtilityStandIn>();
    std::shared_ptr<IScreenUtilityNative> screenUtility = std::make_shared<ScreenUtilityStandIn>();
    std::shared_ptr<ISoundUtilityNative> soundUtility = std::make_shared<SoundUtilityStandIn>();
    std::shared_ptr<IAppStateListenerNative> appStateListener = std::make_shared<AppStateListenerStandIn>();
    std::shared_ptr<IPlatformScreen> screen = std::make_shared<PlatformScreenStandIn>();
    std::shared_ptr<IRemoteConfigNative> remoteConfig = std::make_shared<RemoteConfigStandIn>();
};

Installed& Get()
{
    static Installed installed;
    return installed;
}

template <class T>
std::shared_ptr<T> Read(std::shared_ptr<T> Installed::*member)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.*member;
}

template <class T, class Default>
void Write(std::shared_ptr<T> Installed::*member, std::shared_ptr<T> value)
{
    if (!value)
        value = std::make_shared<Default>();
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    installed.*member = std::move(value);
}

}  // namespace

std::shared_ptr<IAppUtilityNative> Natives::AppUtility()
{
    return Read<IAppUtilityNative>(&Installed::appUtility);
}

std::shared_ptr<IScreenUtilityNative> Natives::ScreenUtility()
{
    return Read<IScreenUtilityNative>(&Installed::screenUtility);
}

std::shared_ptr<ISoundUtilityNative> Natives::SoundUtility()
{
    return Read<ISoundUtilityNative>(&Installed::soundUtility);
}

std::shared_ptr<IAppStateListenerNative> Natives::AppStateListener()
{
    return Read<IAppStateListenerNative>(&Installed::appStateListener);
}

std::shared_ptr<IPlatformScreen> Natives::Screen()
{
    return Read<IPlatformScreen>(&Installed::screen);
}

std::shared_ptr<IRemoteConfigNative> Natives::RemoteConfig()
{
    return Read<IRemoteConfigNative>(&Installed::remoteConfig);
}

void Natives::Install(std::shared_ptr<IAppUtilityNative> appUtility)
{
    Write<IAppUtilityNative, AppUtilityStandIn>(&Installed::appUtility, std::move(appUtility));
}

void Natives::Install(std::shared_ptr<IScreenUtilityNative> screenUtility)
{
    Write<IScreenUtilityNative, ScreenUtilityStandIn>(&Installed::screenUtility, std::move(screenUtility));
}

void Natives::Install(std::shared_ptr<ISoundUtilityNative> soundUtility)
{
    Write<ISoundUtilityNative, SoundUtilityStandIn>(&Installed::soundUtility, std::move(soundUtility));
}

void Natives::Install(std::shared_ptr<IAppStateListenerNative> appStateListener)
{
    Write<IAppStateListenerNative, AppStateListenerStandIn>(&Installed::appStateListener,
                                                            std::move(appStateListener));
}

void Natives::Install(std::shared_ptr<IPlatformScreen> screen)
{
    Write<IPlatformScreen, PlatformScreenStandIn>(&Installed::screen, std::move(screen));
}

void Natives::Install(std::shared_ptr<IRemoteConfigNative> remoteConfig)
{
    Write<IRemoteConfigNative, RemoteConfigStandIn>(&Installed::remoteConfig, std::move(remoteConfig));
}

void Natives::Reset()
{
    Install(std::shared_ptr<IAppUtilityNative>());
    Install(std::shared_ptr<IScreenUtilityNative>());
    Install(std::shared_ptr<ISoundUtilityNative>());
    Install(std::shared_ptr<IAppStateListenerNative>());
    Install(std::shared_ptr<IPlatformScreen>());
    Install(std::shared_ptr<IRemoteConfigNative>());
}

}  // namespace vendors
