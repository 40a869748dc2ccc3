// IUserDataProxyNative: the callbacks through which the native user-data plugin answers; they may arrive
// on the plugin's own thread.
#pragma once

#include <cstdint>
#include <string>

namespace vendors
{

class IUserDataProxyNative
{
public:
    virtual ~IUserDataProxyNative() = default;
    virtual void setDeviceInfo(const std::string& brand, const std::string& manufacturer,
                               const std::string& apiVersion, bool isRooted, bool isEmulator) = 0;
    virtual void setCpuInfo(const std::string& cpuName, const std::string& cpuNameSource,
                            const std::string& cpuVendor, std::int32_t minFrequency,
                            std::int32_t maxFrequency) = 0;
    virtual void setMemoryInfo(std::int64_t mainFree, std::int64_t mainTotal, std::int64_t extendedFree,
                               std::int64_t extendedTotal, std::int64_t freeRam) = 0;
    virtual void setMiscellaneous(const std::string& carrier, const std::string& timeZoneId,
                                  bool headphonesPlugged) = 0;
    virtual void sendCompleted() = 0;
};

}  // namespace vendors
