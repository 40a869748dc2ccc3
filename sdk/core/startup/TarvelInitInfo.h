// TarvelInitInfo: a snapshot of the start-up timings.
#pragma once

#include <map>
#include <utility>

#include "sdk/core/startup/ITarvelInitInfo.h"

namespace tarvel
{

// A read-only record: the three values are set at construction and no method changes them
// afterwards.
class TarvelInitInfo final : public ITarvelInitInfo
{
public:
    // The map is taken by value and moved in, so later edits to the caller's own map do not show
    // here.
    TarvelInitInfo(float timeSinceStartup, float initTime, std::map<ModuleType, ModuleInfo> moduleInfos)
        : timeSinceStartup_(timeSinceStartup), initTime_(initTime), moduleInfos_(std::move(moduleInfos))
    {
    }

    float TimeSinceStartup() const override { return timeSinceStartup_; }
    float InitTime() const override { return initTime_; }
    // The reference points into this object; copy the map if it must outlive it.
    const std::map<ModuleType, ModuleInfo>& ModuleInfos() const override { return moduleInfos_; }

private:
    float timeSinceStartup_;
    float initTime_;
    std::map<ModuleType, ModuleInfo> moduleInfos_;
};

}  // namespace tarvel
