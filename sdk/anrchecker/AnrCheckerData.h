// AnrCheckerData: one watchdog report read from its JSON text: the device, the report's name and each
// thread's state and frames; its text form is built once, at parse time, so readers on any thread share it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/device/IAnrCheckerData.h"

namespace tarvel
{

struct StackTrace
{
    std::string func;
    std::string file;
    int line = 0;
};

struct ThreadData
{
    std::string name;
    std::string state;
    bool supervised = false;
    std::vector<StackTrace> stack;
};

class AnrCheckerData final : public IAnrCheckerData
{
public:
    std::string title;
    std::string device;
    std::string name;
    std::vector<ThreadData> callstacks;

    // Throws std::invalid_argument (or std::out_of_range) for text that is not such a report.
    static std::shared_ptr<AnrCheckerData> Parse(std::string_view json);

    std::string GetTitle() const override;  // the first thread's name; empty without threads
    std::string GetDevice() const override { return device; }
    std::string GetStackTrace() const override { return stackTrace_; }

private:
    std::string BuildStackTrace() const;

    std::string stackTrace_;
};

}  // namespace tarvel
