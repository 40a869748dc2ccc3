// ModuleInfo: the start-up timings of one module.
#pragma once

#include <string>
#include <vector>

#include "sdk/core/utils/TimeRecord.h"

namespace tarvel
{

class ModuleInfo
{
public:
    explicit ModuleInfo(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }  // the module type's name + "Module"
    float InitTime() const { return initTime_; }       // s
    void SetInitTime(float seconds) { initTime_ = seconds; }
    const std::vector<TimeRecord>& Records() const { return records_; }
    void AddRecord(TimeRecord record) { records_.push_back(std::move(record)); }
    // The part of the start-up spent waiting for the player.
    float UserDependentTime() const;

private:
    std::string name_;
    float initTime_ = 0.0f;
    std::vector<TimeRecord> records_;
};

}  // namespace tarvel
