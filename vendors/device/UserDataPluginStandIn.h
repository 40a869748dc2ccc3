// UserDataPluginStandIn: the native user-data plugin off-device: records calls; answers getAllData with
// fixed desktop-like values on a worker thread (as the platform does), or holds the proxy until a test
// answers or never answers.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "vendors/CallLog.h"
#include "vendors/device/IUserDataPluginNative.h"

namespace vendors
{

class UserDataPluginStandIn final : public IUserDataPluginNative
{
public:
    ~UserDataPluginStandIn() override;

    CallLog calls;
    bool autoAnswer = true;  // answer each getAllData on a worker thread
    bool headphones = false;
    bool headphonesKnown = true;  // false: the headphone query fails

    void getAllData(std::shared_ptr<IUserDataProxyNative> proxy) override;
    std::optional<bool> isHeadphonesConnected() override;
    std::int64_t getRamFreeSize() override;

    // Answers the held request now, on the calling thread; false when none is held.
    bool Answer();
    void Join();  // waits for the worker's answer

    static void AnswerWithDesktopValues(IUserDataProxyNative& proxy, bool headphones);

private:
    std::mutex mutex_;
    std::shared_ptr<IUserDataProxyNative> pending_;
    std::thread worker_;
};

}  // namespace vendors
