// DesktopUrlOpener: hands http(s) addresses to the desktop's opener program as a single argument of a
// direct process start (no shell reads the address); logs only where no opener is installed.
#pragma once

#include <string>

#include "vendors/platform/IUrlOpener.h"

namespace vendors
{

class DesktopUrlOpener : public IUrlOpener
{
public:
    bool Open(const std::string& url) override;
};

}  // namespace vendors
