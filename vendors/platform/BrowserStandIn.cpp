/*
 * Opening an address here only leaves a trace: one recorded call and one log line.
 */
#include "vendors/platform/BrowserStandIn.h"

#include <string>

#include "engine/base/Log.h"

namespace vendors
{

void BrowserStandIn::OpenUrl(std::string_view url)
{
    calls_.Record("open " + std::string(url));
    engine::Log::Info("Browser: open " + std::string(url));
}

}  // namespace vendors
