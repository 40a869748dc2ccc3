// AndroidUserDataProxy: receives the native plugin's answer, possibly on its thread, into a UserData record
// that is handed over complete.
#pragma once

#include <functional>
#include <mutex>

#include "sdk/analytics/user/UserData.h"
#include "vendors/device/IUserDataProxyNative.h"

namespace tarvel
{

class AndroidUserDataProxy final : public vendors::IUserDataProxyNative
{
public:
    static constexpr const char* kClassName = "com.revurarov.analytics.AndroidUserDataProxy";

    // completed gets the whole record once sendCompleted arrives.
    explicit AndroidUserDataProxy(std::function<void(const UserData&)> completed);

    void setDeviceInfo(const std::string& brand, const std::string& manufacturer,
                       const std::string& apiVersion, bool isRooted, bool isEmulator) override;
    void setCpuInfo(const std::string& cpuName, const std::string& cpuNameSource,
                    const std::string& cpuVendor, std::int32_t minFrequency,
                    std::int32_t maxFrequency) override;
    void setMemoryInfo(std::int64_t mainFree, std::int64_t mainTotal, std::int64_t extendedFree,
                       std::int64_t extendedTotal, std::int64_t freeRam) override;
    void setMiscellaneous(const std::string& carrier, const std::string& timeZoneId,
                          bool headphonesPlugged) override;
    void sendCompleted() override;

private:
    std::mutex mutex_;
    UserData data_;
    std::function<void(const UserData&)> completed_;
};

}  // namespace tarvel
