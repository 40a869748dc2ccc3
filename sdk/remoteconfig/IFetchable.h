// IFetchable: a remote service's fetch and the events of its outcome.
#pragma once

#include "engine/core/Event.h"
#include "sdk/remoteconfig/RemoteConfigError.h"

namespace tarvel
{

class IFetchable
{
public:
    virtual ~IFetchable() = default;

    virtual engine::Event<>& Fetched() = 0;
    virtual engine::Event<>& ValuesUpdated() = 0;
    virtual engine::Event<const RemoteConfigError&>& FetchError() = 0;
    virtual void Fetch() = 0;  // starts; the outcome arrives through the events
    virtual void CancelFetch() = 0;
};

}  // namespace tarvel
