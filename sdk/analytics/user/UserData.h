// UserData: the device facts the native user-data plugin reports once per start.
#pragma once

#include <cstdint>
#include <string>

namespace tarvel
{

struct UserData
{
    std::string BrandName;
    std::string ManufacturerName;
    std::string ApiVersion;
    bool IsRooted = false;
    bool IsEmulator = false;
    std::string CpuName;
    std::string CpuNameSource;
    std::string CpuVendor;
    std::int32_t MinCpuFrequency = 0;  // MHz
    std::int32_t MaxCpuFrequency = 0;  // MHz
    std::int64_t MainStorageFreeSize = 0;
    std::int64_t MainStorageTotalSize = 0;
    std::int64_t ExtendedStorageFreeSize = 0;
    std::int64_t ExtendedStorageTotalSize = 0;
    std::int64_t FreeRamOnStartup = 0;
    std::string ConnectionCarrierName;
    std::string TimeZoneId;
    bool IsHeadphonesPlugged = false;
};

}  // namespace tarvel
