/*
 * Gathers the plugin's answer piece by piece and passes it on as a whole. Each setter overwrites
 * its own group of fields under the mutex, so the groups may come in any order and from different
 * threads. sendCompleted then hands a copy to the callback, so it has to come after the setters
 * whose values it should carry.
 */
#include "sdk/analytics/user/AndroidUserDataProxy.h"

namespace tarvel
{

AndroidUserDataProxy::AndroidUserDataProxy(std::function<void(const UserData&)> completed)
    : completed_(std::move(completed))
{
}

void AndroidUserDataProxy::setDeviceInfo(const std::string& brand, const std::string& manufacturer,
                                         const std::string& apiVersion, bool isRooted, bool isEmulator)
{
    std::lock_guard<std::mutex> lock(mutex_);
    data_.BrandName = brand;
    data_.ManufacturerName = manufacturer;
    data_.ApiVersion = apiVersion;
    data_.IsRooted = isRooted;
    data_.IsEmulator = isEmulator;
}

void AndroidUserDataProxy::setCpuInfo(const std::string& cpuName, const std::string& cpuNameSource,
                                      const std::string& cpuVendor, std::int32_t minFrequency,
                                      std::int32_t maxFrequency)
{
    std::lock_guard<std::mutex> lock(mutex_);
    data_.CpuName = cpuName;
    data_.CpuNameSource = cpuNameSource;
    data_.CpuVendor = cpuVendor;
    data_.MinCpuFrequency = minFrequency;
    data_.MaxCpuFrequency = maxFrequency;
}

// The four storage sizes share one type and go free before total, so swapped arguments would still
// compile.
void AndroidUserDataProxy::setMemoryInfo(std::int64_t mainFree, std::int64_t mainTotal,
                                         std::int64_t extendedFree, std::int64_t extendedTotal,
                                         std::int64_t freeRam)
{
    std::lock_guard<std::mutex> lock(mutex_);
    data_.MainStorageFreeSize = mainFree;
    data_.MainStorageTotalSize = mainTotal;
    data_.ExtendedStorageFreeSize = extendedFree;
    data_.ExtendedStorageTotalSize = extendedTotal;
    data_.FreeRamOnStartup = freeRam;
}

void AndroidUserDataProxy::setMiscellaneous(const std::string& carrier, const std::string& timeZoneId,
                                            bool headphonesPlugged)
{
    std::lock_guard<std::mutex> lock(mutex_);
    data_.ConnectionCarrierName = carrier;
    data_.TimeZoneId = timeZoneId;
    data_.IsHeadphonesPlugged = headphonesPlugged;
}

void AndroidUserDataProxy::sendCompleted()
{
    // Copied under the lock and delivered outside it, so the callback may take its time or call a
    // setter without a deadlock. Groups that were not set keep the UserData defaults: after
    // setCpuInfo alone, IsRooted is false and MainStorageTotalSize is 0.
    UserData copy;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        copy = data_;
    }
    if (completed_)
        completed_(copy);
}

}  // namespace tarvel
