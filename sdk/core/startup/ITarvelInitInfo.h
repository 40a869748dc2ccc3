// ITarvelInitInfo: the SDK start-up timings handed to analytics once start-up has completed.
#pragma once

#include <map>

#include "sdk/core/startup/ModuleInfo.h"
#include "sdk/core/startup/ModuleType.h"

namespace tarvel
{

class ITarvelInitInfo
{
public:
    virtual ~ITarvelInitInfo() = default;
    virtual float TimeSinceStartup() const = 0;  // the application clock when start-up began (s)
    virtual float InitTime() const = 0;          // the start-up's length (s)
    virtual const std::map<ModuleType, ModuleInfo>& ModuleInfos() const = 0;
};

}  // namespace tarvel
