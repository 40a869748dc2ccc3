// IRemoteConfigStatus: the current remote-config status and its change event.
#pragma once

#include "engine/core/Event.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace tarvel
{

class IRemoteConfigStatus
{
public:
    virtual ~IRemoteConfigStatus() = default;

    virtual engine::Event<RemoteConfigStatus>& StatusChanged() = 0;  // carries the new status
    virtual RemoteConfigStatus Status() const = 0;
};

}  // namespace tarvel
