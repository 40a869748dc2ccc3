// IValuesCollector: every remote-config value at once.
#pragma once

#include "sdk/remoteconfig/ConfigValue.h"

namespace tarvel
{

class IValuesCollector
{
public:
    virtual ~IValuesCollector() = default;

    virtual ConfigMapPtr GetAllKeyValues() = 0;
};

}  // namespace tarvel
