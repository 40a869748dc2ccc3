/*
 * Carries config update reports from the backend client to Updated subscribers. StartTracking
 * registers a callback that queues each report for the main thread, where OnConfigUpdate logs it
 * and raises the event if it holds no error. The settings asset is consulted both when tracking
 * starts and when a report is handled.
 */
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigUpdateListener.h"

#include <string>
#include <vector>

#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigSettings.h"
#include "vendors/Natives.h"
#include "vendors/remoteconfig/IRemoteConfigNative.h"

namespace tarvel
{

namespace
{
// A missing settings asset counts as updates switched off.
bool RuntimeUpdatesOn()
{
    const std::shared_ptr<FirebaseRemoteConfigSettings> settings = FirebaseRemoteConfigSettings::Instance();
    return settings && settings->IsRuntimeUpdateSupported();
}
}  // namespace

FirebaseRemoteConfigUpdateListener::FirebaseRemoteConfigUpdateListener()
    : FirebaseRemoteConfigUpdateListener(vendors::Natives::RemoteConfig())
{
}

FirebaseRemoteConfigUpdateListener::FirebaseRemoteConfigUpdateListener(
    std::shared_ptr<vendors::IRemoteConfigNative> client)
    : client_(std::move(client))
{
}

FirebaseRemoteConfigUpdateListener::~FirebaseRemoteConfigUpdateListener()
{
    // Unregisters the callback, which captures this, before the members go away.
    StopTracking();
}

void FirebaseRemoteConfigUpdateListener::StartTracking()
{
    // When the setting is off, isTracking_ stays false, so a later call may still register, while
    // a second call during tracking adds no second callback.
    if (isTracking_ || !RuntimeUpdatesOn())
        return;
    isTracking_ = true;
    // A weak pointer lets the callback see that the listener is gone without keeping it alive.
    std::weak_ptr<bool> alive = alive_;
    // The whole update chain (activation, status, rebinding, filters, switches) is main-thread code.
    handle_ = client_->AddConfigUpdateListener(
        [this, alive](int errorCode, const std::vector<std::string>& keys)
        {
            // keys is captured by value, because the reference passed to the callback may not
            // outlive it.
            MainThreadDispatcher::Enqueue(
                [this, alive, errorCode, keys]
                {
                    // A report can still be queued when the listener is destroyed; alive_ dies
                    // with it, lock then gives null and this is not touched. That holds as long as
                    // destruction also happens on the main thread.
                    if (alive.lock())
                        OnConfigUpdate(errorCode, keys);
                });
        });
}

void FirebaseRemoteConfigUpdateListener::StopTracking()
{
    if (!isTracking_)
        return;
    isTracking_ = false;
    client_->RemoveConfigUpdateListener(handle_);
}

void FirebaseRemoteConfigUpdateListener::OnConfigUpdate(int errorCode, const std::vector<std::string>& keys)
{
    // Read again because the kept asset may have been replaced since tracking began.
    if (!RuntimeUpdatesOn())
        return;
    if (errorCode != 0)
    {
        Tarvel::Logger().LogInfo("[RemoteConfig] [Firebase] Error occurred while listening: " +
                                 std::to_string(errorCode));
        return;
    }
    std::string joined;
    for (const std::string& key : keys)
        joined += (joined.empty() ? "" : ", ") + key;
    Tarvel::Logger().LogInfo("[RemoteConfig] [Firebase] Updated keys: " + joined);
    // Raised even when keys is empty; subscribers get no key list, which goes only to the log.
    updated_.Invoke();
}

}  // namespace tarvel
