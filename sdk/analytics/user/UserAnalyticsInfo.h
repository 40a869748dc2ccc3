// UserAnalyticsInfo: the device profile's facts: the engine's view of the device and the native
// plugin's start-up values, each read where it lives.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/user/INativeUserData.h"
#include "sdk/analytics/user/IUserAnalyticsInfo.h"
#include "vendors/device/ISystemInfoNative.h"

namespace tarvel
{

class UserAnalyticsInfo final : public IUserAnalyticsInfo
{
public:
    static constexpr const char* SDKVersion = "2.13.0";

    UserAnalyticsInfo(std::shared_ptr<INativeUserData> native,
                      std::shared_ptr<vendors::ISystemInfoNative> system);
    ~UserAnalyticsInfo() override;
    UserAnalyticsInfo(const UserAnalyticsInfo&) = delete;
    UserAnalyticsInfo& operator=(const UserAnalyticsInfo&) = delete;

    // At once when the native facts are in; else once they arrive (never, if the native side never answers).
    void GetUserInfo(std::function<void()> onDataReceived) override;

    // The native start-up values (complete once the data is available).
    UserData NativeData() const;
    // The engine's current view of the device.
    vendors::SystemInfoValues System() const;
    std::optional<bool> IsHeadphonesPlugged() const;  // none when unknown
    int IsGdprZone() const;                           // the consent platform's flag; -1 when absent

private:
    // The callbacks waiting for the native facts. The listener holds them, not this object: the answer
    // can arrive on the native thread while this object goes away.
    struct Waiting
    {
        std::mutex mutex;
        std::vector<std::function<void()>> callbacks;
    };
    static void RunWaiting(Waiting& waiting);

    std::shared_ptr<INativeUserData> native_;
    std::shared_ptr<vendors::ISystemInfoNative> system_;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
    engine::ListenerId listener_ = 0;
};

}  // namespace tarvel
