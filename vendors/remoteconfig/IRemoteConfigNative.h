// IRemoteConfigNative: the remote-config vendor client's default instance, as the SDK's service calls it.
// Fetched values serve only after activation, merged over the defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vendors/remoteconfig/NativeConfigInfo.h"
#include "vendors/remoteconfig/NativeConfigValue.h"
#include "vendors/remoteconfig/NativeTask.h"

namespace vendors
{

class IRemoteConfigNative
{
public:
    virtual ~IRemoteConfigNative() = default;

    // errorCode 0 = none; the keys that changed.
    using UpdateCallback = std::function<void(int errorCode, const std::vector<std::string>& keys)>;

    virtual NativeConfigInfo Info() = 0;
    virtual std::vector<std::string> Keys() = 0;
    virtual std::map<std::string, NativeConfigValue> AllValues() = 0;
    virtual NativeConfigValue GetValue(const std::string& key) = 0;  // empty text for an unknown key
    // May throw NativeObjectMissingError or another failure.
    virtual std::vector<std::string> GetKeysByPrefix(const std::string& prefix) = 0;
    virtual std::shared_ptr<NativeTask> SetDefaultsAsync(
        const std::map<std::string, std::string>& defaults) = 0;
    // May throw before it starts.
    virtual std::shared_ptr<NativeTask> FetchAsync(std::int64_t cacheExpirationSeconds) = 0;
    virtual std::shared_ptr<NativeTask> ActivateAsync() = 0;
    virtual int AddConfigUpdateListener(UpdateCallback callback) = 0;  // returns a handle
    virtual void RemoveConfigUpdateListener(int handle) = 0;
};

}  // namespace vendors
