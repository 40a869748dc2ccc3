// RemotesCache: the front end's current table of remote-config values with its status and lock.
#pragma once

#include <memory>
#include <utility>

#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace tarvel
{

class RemotesCache
{
public:
    RemoteConfigStatus Status() const { return status_; }
    bool IsLocked() const { return isLocked_; }
    const ConfigMapPtr& KeyValues() const { return keyValues_; }

    void SetLock(bool isLocked) { isLocked_ = isLocked; }
    // Ignored while locked; the map is kept as given, not copied.
    void SaveCache(RemoteConfigStatus configStatus, ConfigMapPtr data)
    {
        if (isLocked_)
            return;
        keyValues_ = data ? std::move(data) : std::make_shared<const ConfigMap>();
        status_ = configStatus;
    }

private:
    RemoteConfigStatus status_ = RemoteConfigStatus::NotInitialized;
    bool isLocked_ = false;
    ConfigMapPtr keyValues_ = std::make_shared<const ConfigMap>();
};

}  // namespace tarvel
