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
    if (native_ && listener_)
        native_->DataAvailable().Remove(listener_);
}

void UserAnalyticsInfo::GetUserInfo(std::function<void()> onDataReceived)
{
    if (!native_ || !onDataReceived)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!native_->IsDataAvailable())
        {
            waiting_.push_back(std::move(onDataReceived));
            // Subscribed before the request, so an answer on the native thread cannot be missed.
            if (!listener_)
                listener_ = native_->DataAvailable().Add([this] { OnDataAvailable(); });
            else
                return;
        }
    }
    if (onDataReceived)
        onDataReceived();
    else
        native_->RequestNativeUserData();
}

void UserAnalyticsInfo::OnDataAvailable()
{
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting.swap(waiting_);
    }
    for (auto& callback : waiting)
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
