// AbstractUserAnalytics: base of the vendors' user adapters: the device profile as one forced event and
// the time spent in the background on return.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/user/IAnalyticsUser.h"

namespace tarvel
{

class AbstractUserAnalytics : public IAnalyticsUser
{
public:
    explicit AbstractUserAnalytics(std::shared_ptr<IAnalytics> analytics);

    void SendUserInfo(const UserAnalyticsInfo& info, const JsonObject& properties) override;
    void SendAppBackground() override;
    // Nothing when no background was recorded, rather than the time since the minimum date.
    void SendAppForeground() override;
    void SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>&) override {}
    void SendCmpClosed(const ICmpInfo&) override {}
    void SendTryShowUpdateCmp(int) override {}

protected:
    virtual std::string UserInfoEventName() const { return "application_start"; }

    std::shared_ptr<IAnalytics> analytics;

private:
    static constexpr std::int64_t kNoBackground = -1;
    // UTC ticks; written and read on the platform's thread as well as the main thread.
    std::atomic<std::int64_t> backgroundTimestamp_{kNoBackground};
};

}  // namespace tarvel
