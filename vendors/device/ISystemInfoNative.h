// ISystemInfoNative: what the engine's platform layer knows about the device: model, battery, graphics,
// processor, memory, screen, locale and connection.
#pragma once

#include <string>

namespace vendors
{

struct SystemInfoValues
{
    std::string deviceModel;
    float batteryLevel = -1.0f;  // charge 0..1, -1 unknown
    std::string batteryStatus;   // "Unknown", "Charging", "Discharging", "NotCharging", "Full"
    std::string gpuName, gpuVendor, graphicsApiVersion;
    bool gpuMultiThreaded = false;
    int gpuMemoryMb = 0;     // graphics memory (MB)
    std::string cpuType;     // processor description
    int cpuCores = 0;        // logical processors
    int systemMemoryMb = 0;  // system memory (MB)
    std::string screenOrientation;
    float screenDpi = 0.0f;                 // dots per inch
    int screenWidth = 0, screenHeight = 0;  // pixels
    float brightness = 1.0f;                // 0..1
    std::string cultureName;                // "en-US"
    std::string
        reachability;  // "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"
    std::string engineVersion;
};

class ISystemInfoNative
{
public:
    virtual ~ISystemInfoNative() = default;
    virtual SystemInfoValues Read() = 0;
};

}  // namespace vendors
