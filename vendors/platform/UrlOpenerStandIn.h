// UrlOpenerStandIn: records the addresses it is asked to open and opens nothing.
#pragma once

#include "vendors/CallLog.h"
#include "vendors/platform/IUrlOpener.h"

namespace vendors
{

class UrlOpenerStandIn : public IUrlOpener
{
public:
    bool Open(const std::string& url) override;

    // "Open(url)".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
};

}  // namespace vendors
