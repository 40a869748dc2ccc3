// OrvantaDummy: a platform side that does nothing, for builds without the native library.
#pragma once

#include "sdk/orvanta_client/IOrvantaPlatform.h"

namespace tarvel::OrvantaSDK
{

// Accepts the whole platform interface and drops the arguments, so the client can run the same
// calls with no library behind it. No state is kept: settings made here cannot be read back, and
// events are neither stored nor sent.
class OrvantaDummy final : public IOrvantaPlatform
{
public:
    void Init(const InstanceName&, const std::string&) override {}
    void EnableLog(const InstanceName&, bool) override {}
    void SetTrackingOptions(const InstanceName&, const std::string&) override {}
    void LogEvent(const InstanceName&, const std::string&) override {}
    void LogEvent(const InstanceName&, const std::string&, const std::string&) override {}
    void LogEvent(const InstanceName&, const std::string&, const std::string&, bool) override {}
    void SetAbProperties(const InstanceName&, const std::string&, const std::string&) override {}
    void ClearAbProperties(const InstanceName&) override {}
    void SetServer(const InstanceName&, const std::string&) override {}
    void SetMinTimeBetweenSessionsMillis(const InstanceName&, std::int64_t) override {}
    void SetLibraryName(const InstanceName&, const std::string&) override {}
    // The same text as Orvanta::PackageVersion, but a separate literal: changing one does not
    // change the other.
    std::string GetLibraryVersion(const InstanceName&) override { return "1.9.0"; }
    void SetCoppaEnabled(const InstanceName&, bool) override {}
    void SetAppsFlyerId(const InstanceName&, const std::string&) override {}
    void ForceSendEvents(const InstanceName&) override {}
};

}  // namespace tarvel::OrvantaSDK
