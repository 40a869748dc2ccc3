// BrowserStandIn: records and logs the addresses it is asked to open; no browser is started.
#pragma once

#include "vendors/CallLog.h"
#include "vendors/platform/IBrowser.h"

namespace vendors
{

class BrowserStandIn : public IBrowser
{
public:
    void OpenUrl(std::string_view url) override;

    // "open <url>".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
};

}  // namespace vendors
