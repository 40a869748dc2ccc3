// IRemoteConfigService: the backend behind the remote-config front end; it decides the status.
#pragma once

#include <string>

#include "sdk/remoteconfig/IFetchable.h"
#include "sdk/remoteconfig/IRemoteConfigStatus.h"
#include "sdk/remoteconfig/IValuesCollector.h"
#include "sdk/remoteconfig/IValuesGetter.h"

namespace tarvel
{

class IRemoteConfigService : public IValuesGetter,
                             public IValuesCollector,
                             public IFetchable,
                             public IRemoteConfigStatus
{
public:
    ~IRemoteConfigService() override = default;

    virtual std::string ServiceName() const = 0;        // short name in analytics reports ("FBS")
    virtual std::string RemoteConfigLabel() const = 0;  // prefix of its log lines
    virtual void Initialize(const ConfigMapPtr& defaults) = 0;
    virtual void Dispose() = 0;
};

}  // namespace tarvel
