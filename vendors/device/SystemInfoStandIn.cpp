/*
 * Supplies device facts from one struct, filled with desktop values at construction and copied out
 * whole on each read.
 */
#include "vendors/device/SystemInfoStandIn.h"

namespace vendors
{

SystemInfoStandIn::SystemInfoStandIn()
{
    values_.deviceModel = "Desktop PC";
    values_.batteryLevel = 1.0f;
    values_.batteryStatus = "Unknown";
    values_.gpuName = "Desktop GPU";
    values_.gpuVendor = "GenericVendor";
    values_.graphicsApiVersion = "OpenGL 3.3";
    values_.gpuMultiThreaded = false;
    values_.gpuMemoryMb = 2048;
    values_.cpuType = "x86_64";
    values_.cpuCores = 8;
    values_.systemMemoryMb = 16384;
    values_.screenOrientation = "LandscapeLeft";
    values_.screenDpi = 96.0f;
    values_.screenWidth = 1280;
    values_.screenHeight = 720;
    values_.brightness = 1.0f;
    values_.cultureName = "en-US";
    values_.reachability = "ReachableViaLocalAreaNetwork";
    values_.engineVersion = "hillshot-engine 1.0";
}

SystemInfoValues SystemInfoStandIn::Read()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
}

// Replaces every field. To change one fact, call Read(), edit the copy and pass it back; a newly
// made struct would put batteryLevel at -1, meaning unknown.
void SystemInfoStandIn::Set(SystemInfoValues values)
{
    // Read() takes the same lock, so it returns either the old set of facts or the new one, not a
    // mix.
    std::lock_guard<std::mutex> lock(mutex_);
    values_ = std::move(values);
}

}  // namespace vendors
