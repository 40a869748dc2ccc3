// IRemoteConfigDefaults: the built-in remote-config values shipped with the build.
#pragma once

#include "sdk/remoteconfig/ConfigValue.h"

namespace tarvel
{

class IRemoteConfigDefaults
{
public:
    virtual ~IRemoteConfigDefaults() = default;

    virtual ConfigMapPtr GetDefaults() const = 0;
};

}  // namespace tarvel
