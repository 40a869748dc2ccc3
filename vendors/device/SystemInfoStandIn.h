// SystemInfoStandIn: fixed desktop-like device facts; tests change them.
#pragma once

#include <mutex>

#include "vendors/device/ISystemInfoNative.h"

namespace vendors
{

class SystemInfoStandIn final : public ISystemInfoNative
{
public:
    SystemInfoStandIn();
    SystemInfoValues Read() override;
    void Set(SystemInfoValues values);

private:
    std::mutex mutex_;
    SystemInfoValues values_;
};

}  // namespace vendors
