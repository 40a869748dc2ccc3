// AndroidUserData: the native user-data plugin behind INativeUserData; the answer arrives on the plugin's
// thread and is published as one complete record.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "sdk/analytics/user/INativeUserData.h"
#include "vendors/device/IUserDataPluginNative.h"

namespace tarvel
{

class AndroidUserData final : public INativeUserData
{
public:
    static constexpr const char* kAndroidPluginClassName = "com.revurarov.analytics.AndroidUserData";

    explicit AndroidUserData(std::shared_ptr<vendors::IUserDataPluginNative> plugin);

    engine::ConcurrentEvent<>& DataAvailable() override { return dataAvailable_; }
    void RequestNativeUserData() override;
    std::optional<bool> GetCurrentHeadphonesStatus() override;
    std::int64_t GetCurrentlyAvailableRam() override;
    bool IsDataAvailable() const override { return isDataAvailable_.load(); }
    UserData Data() const override;

private:
    void OnCompleted(const UserData& data);

    mutable std::mutex mutex_;
    UserData data_;
    std::atomic<bool> isDataAvailable_{false};
    std::atomic<bool> requested_{false};
    engine::ConcurrentEvent<> dataAvailable_;
    // Last, so it goes first: a plugin that ends its answering thread then does so while the rest exists.
    std::shared_ptr<vendors::IUserDataPluginNative> plugin_;
};

}  // namespace tarvel
