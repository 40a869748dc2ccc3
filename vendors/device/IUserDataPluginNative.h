// IUserDataPluginNative: the calls the SDK makes on the native user-data plugin (device, CPU, memory and
// connection facts that the engine does not know).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "vendors/device/IUserDataProxyNative.h"

namespace vendors
{

class IUserDataPluginNative
{
public:
    virtual ~IUserDataPluginNative() = default;
    // Answers through the proxy, ending with sendCompleted; the proxy is kept until then.
    virtual void getAllData(std::shared_ptr<IUserDataProxyNative> proxy) = 0;
    virtual std::optional<bool> isHeadphonesConnected() = 0;  // none when the platform call fails
    virtual std::int64_t getRamFreeSize() = 0;
};

}  // namespace vendors
