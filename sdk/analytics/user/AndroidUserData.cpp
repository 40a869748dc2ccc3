/*
 * Fetches the device facts from the native plugin once and publishes them as one record.
 * RequestNativeUserData passes the plugin a proxy, which fills a record and calls OnCompleted.
 * Readers take copies through Data.
 */
#include "sdk/analytics/user/AndroidUserData.h"

#include "sdk/analytics/user/AndroidUserDataProxy.h"

namespace tarvel
{

AndroidUserData::AndroidUserData(std::shared_ptr<vendors::IUserDataPluginNative> plugin)
    : plugin_(std::move(plugin))
{
}

void AndroidUserData::RequestNativeUserData()
{
    // Asked once: the facts are start-up values.
    if (!plugin_ || requested_.exchange(true))
        return;
    plugin_->getAllData(
        std::make_shared<AndroidUserDataProxy>([this](const UserData& data) { OnCompleted(data); }));
}

void AndroidUserData::OnCompleted(const UserData& data)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        data_ = data;
    }
    // Set after the record is stored and before the event, so a listener finds IsDataAvailable
    // true. The lock is released by then because Data takes the same mutex.
    isDataAvailable_ = true;
    dataAvailable_.Invoke();
}

std::optional<bool> AndroidUserData::GetCurrentHeadphonesStatus()
{
    return plugin_ ? plugin_->isHeadphonesConnected() : std::nullopt;
}

std::int64_t AndroidUserData::GetCurrentlyAvailableRam()
{
    // 0 also stands for having no plugin.
    return plugin_ ? plugin_->getRamFreeSize() : 0;
}

UserData AndroidUserData::Data() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
}

}  // namespace tarvel
