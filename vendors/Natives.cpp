/*
 * Holds one shared pointer per device interface in a single lazily built struct. The public
 * getters and Install overloads only name a member and its default type, while Read and Write do
 * the locking and the null handling. Callers work on their own shared pointer outside the lock, so
 * replacing an implementation does not disturb a call already running on the old one.
 */
#include "vendors/Natives.h"

#include <mutex>

#include "vendors/apputility/AppStateListenerStandIn.h"
#include "vendors/apputility/AppUtilityStandIn.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/apputility/SoundUtilityStandIn.h"
#include "vendors/haptics/HapticsStandIn.h"
#include "vendors/platform/BrowserStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"
#include "vendors/remoteconfig/RemoteConfigStandIn.h"
#include "vendors/review/InAppReviewStandIn.h"

namespace vendors
{

namespace
{

struct Installed
{
    // Guards the nine pointers below, not the objects they point to: calls on an implementation
    // run without it.
    std::mutex mutex;
    std::shared_ptr<IAppUtilityNative> appUtility = std::make_shared<AppUtilityStandIn>();
    std::shared_ptr<IScreenUtilityNative> screenUtility = std::make_shared<ScreenUtilityStandIn>();
    std::shared_ptr<ISoundUtilityNative> soundUtility = std::make_shared<SoundUtilityStandIn>();
    std::shared_ptr<IAppStateListenerNative> appStateListener = std::make_shared<AppStateListenerStandIn>();
    std::shared_ptr<IPlatformScreen> screen = std::make_shared<PlatformScreenStandIn>();
    std::shared_ptr<IRemoteConfigNative> remoteConfig = std::make_shared<RemoteConfigStandIn>();
    std::shared_ptr<IHapticsNative> haptics = std::make_shared<HapticsStandIn>();
    std::shared_ptr<IBrowser> browser = std::make_shared<BrowserStandIn>();
    std::shared_ptr<IInAppReviewNative> review = std::make_shared<InAppReviewStandIn>();
};

Installed& Get()
{
    static Installed installed;
    return installed;
}

// The returned copy is made before the lock is released, so its reference is counted before
// another thread can replace the member.
template <class T>
std::shared_ptr<T> Read(std::shared_ptr<T> Installed::*member)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.*member;
}

// Default cannot be deduced from the arguments, so each Install names it next to the interface.
template <class T, class Default>
void Write(std::shared_ptr<T> Installed::*member, std::shared_ptr<T> value)
{
    if (!value)
        value = std::make_shared<Default>();
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    // If no caller still holds the replaced object, it is destroyed here with the mutex held, so
    // its destructor must not call back into Natives.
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

std::shared_ptr<IHapticsNative> Natives::Haptics()
{
    return Read<IHapticsNative>(&Installed::haptics);
}

std::shared_ptr<IInAppReviewNative> Natives::InAppReview()
{
    return Read<IInAppReviewNative>(&Installed::review);
}

// The Install overloads differ only in pointer type. A bare nullptr fits all of them and does not
// compile, so a caller who wants the default back passes an empty pointer of the interface's type,
// as Reset does.
void Natives::Install(std::shared_ptr<IInAppReviewNative> review)
{
    Write<IInAppReviewNative, InAppReviewStandIn>(&Installed::review, std::move(review));
}

std::shared_ptr<IBrowser> Natives::Browser()
{
    return Read<IBrowser>(&Installed::browser);
}

void Natives::Install(std::shared_ptr<IBrowser> browser)
{
    Write<IBrowser, BrowserStandIn>(&Installed::browser, std::move(browser));
}

void Natives::Install(std::shared_ptr<IHapticsNative> haptics)
{
    Write<IHapticsNative, HapticsStandIn>(&Installed::haptics, std::move(haptics));
}

std::shared_ptr<IRemoteConfigNative> Natives::RemoteConfig()
{
    return Read<IRemoteConfigNative>(&Installed::remoteConfig);
}

void Natives::Install(std::shared_ptr<IRemoteConfigNative> remoteConfig)
{
    Write<IRemoteConfigNative, RemoteConfigStandIn>(&Installed::remoteConfig, std::move(remoteConfig));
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

void Natives::Reset()
{
    Install(std::shared_ptr<IAppUtilityNative>());
    Install(std::shared_ptr<IScreenUtilityNative>());
    Install(std::shared_ptr<ISoundUtilityNative>());
    Install(std::shared_ptr<IAppStateListenerNative>());
    Install(std::shared_ptr<IPlatformScreen>());
    Install(std::shared_ptr<IRemoteConfigNative>());
    Install(std::shared_ptr<IHapticsNative>());
    Install(std::shared_ptr<IBrowser>());
    Install(std::shared_ptr<IInAppReviewNative>());
}

}  // namespace vendors
