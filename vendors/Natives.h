// Natives: the device-side implementations the SDK calls; stand-ins by default, replaceable by tests and
// apps.
#pragma once

#include <memory>

#include "vendors/apputility/IAppStateListenerNative.h"
#include "vendors/apputility/IAppUtilityNative.h"
#include "vendors/apputility/IScreenUtilityNative.h"
#include "vendors/apputility/ISoundUtilityNative.h"
#include "vendors/haptics/IHapticsNative.h"
#include "vendors/platform/IBrowser.h"
#include "vendors/platform/IPlatformScreen.h"
#include "vendors/remoteconfig/IRemoteConfigNative.h"
#include "vendors/review/IInAppReviewNative.h"

namespace vendors
{

// Thread-safe; a caller keeps the implementation it got alive while it uses it.
class Natives
{
public:
    static std::shared_ptr<IAppUtilityNative> AppUtility();
    static std::shared_ptr<IScreenUtilityNative> ScreenUtility();
    static std::shared_ptr<ISoundUtilityNative> SoundUtility();
    static std::shared_ptr<IAppStateListenerNative> AppStateListener();
    static std::shared_ptr<IPlatformScreen> Screen();
    static std::shared_ptr<IRemoteConfigNative> RemoteConfig();
    static std::shared_ptr<IHapticsNative> Haptics();
    static std::shared_ptr<IBrowser> Browser();
    static std::shared_ptr<IInAppReviewNative> InAppReview();

    // Null restores a fresh default stand-in.
    static void Install(std::shared_ptr<IAppUtilityNative> appUtility);
    static void Install(std::shared_ptr<IScreenUtilityNative> screenUtility);
    static void Install(std::shared_ptr<ISoundUtilityNative> soundUtility);
    static void Install(std::shared_ptr<IAppStateListenerNative> appStateListener);
    static void Install(std::shared_ptr<IPlatformScreen> screen);
    static void Install(std::shared_ptr<IRemoteConfigNative> remoteConfig);
    static void Install(std::shared_ptr<IHapticsNative> haptics);
    static void Install(std::shared_ptr<IBrowser> browser);
    static void Install(std::shared_ptr<IInAppReviewNative> review);
    static void Reset();  // fresh default stand-ins for all
};

}  // namespace vendors
