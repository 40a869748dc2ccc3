/*
 * Answers when the native device facts are ready and gives access to them. GetUserInfo runs its
 * callback at once if the facts are in. Otherwise it queues the callback, and the first such call
 * also subscribes and requests the data. The answer reaches RunWaiting, which empties the queue
 * shared with the listener.
 */
#include "sdk/analytics/user/UserAnalyticsInfo.h"

#include "sdk/core/device/AppUtility.h"

namespace tarvel
{

UserAnalyticsInfo::UserAnalyticsInfo(std::shared_ptr<INativeUserData> native,
                                     std::shared_ptr<vendors::ISystemInfoNative> system)
    : native_(std::move(native)), system_(std::move(system))
{
}

UserAnalyticsInfo::~UserAnalyticsInfo()
{
    // A listener id of 0 means GetUserInfo never had to subscribe.
    if (native_ && listener_)
        native_->DataAvailable().Remove(listener_);
    // An answer already on its way finds no one left waiting on this object.
    std::lock_guard<std::mutex> lock(waiting_->mutex);
    waiting_->callbacks.clear();
}

void UserAnalyticsInfo::GetUserInfo(std::function<void()> onDataReceived)
{
    if (!native_ || !onDataReceived)
        return;
    {
        // The availability check and the push share one lock. The native side sets its flag before
        // raising the event, so a callback queued here is in place before RunWaiting swaps the
        // list.
        std::lock_guard<std::mutex> lock(waiting_->mutex);
        if (!native_->IsDataAvailable())
        {
            waiting_->callbacks.push_back(std::move(onDataReceived));
            // Subscribed before the request, so an answer on the native thread cannot be missed.
            if (!listener_)
                listener_ = native_->DataAvailable().Add([waiting = waiting_] { RunWaiting(*waiting); });
            else
                return;
        }
    }
    // Both calls are made after the lock is released: the callback may call GetUserInfo again, and
    // an answer given during the request itself enters RunWaiting, which takes this mutex.
    if (onDataReceived)
        onDataReceived();
    else
        native_->RequestNativeUserData();
}

void UserAnalyticsInfo::RunWaiting(Waiting& waiting)
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> lock(waiting.mutex);
        // Swapping empties the shared list, so a second answer does not repeat these callbacks.
        callbacks.swap(waiting.callbacks);
    }
    for (auto& callback : callbacks)
        callback();
}

UserData UserAnalyticsInfo::NativeData() const
{
    return native_ ? native_->Data() : UserData{};
}

vendors::SystemInfoValues UserAnalyticsInfo::System() const
{
    return system_ ? system_->Read() : vendors::SystemInfoValues{};
}

std::optional<bool> UserAnalyticsInfo::IsHeadphonesPlugged() const
{
    return native_ ? native_->GetCurrentHeadphonesStatus() : std::nullopt;
}

int UserAnalyticsInfo::IsGdprZone() const
{
    return AppUtility().GetCachedIntValue("IABTCF_gdprApplies");
}

}  // namespace tarvel
