// IRemoteConfigData: a remote data object whose public fields the front end rebinds from remote config.
#pragma once

#include <string>
#include <vector>

#include "sdk/remoteconfig/RemoteField.h"

namespace tarvel
{

class IRemoteConfigData
{
public:
    virtual ~IRemoteConfigData() = default;

    virtual void UpdateNotify() = 0;       // raises the object's own update event
    virtual bool IsPermanent() const = 0;  // permanent: rebound only up to the first status change
    virtual std::string ClassName() const = 0;
    virtual std::vector<RemoteField> Fields() = 0;  // declaration order, pointing into this object
};

}  // namespace tarvel
