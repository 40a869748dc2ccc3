// IAnrCheckerData: one report of the ANR watchdog (a freeze of the main thread).
#pragma once

#include <string>

namespace tarvel
{

class IAnrCheckerData
{
public:
    virtual ~IAnrCheckerData() = default;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDevice() const = 0;
    virtual std::string GetStackTrace() const = 0;
};

}  // namespace tarvel
