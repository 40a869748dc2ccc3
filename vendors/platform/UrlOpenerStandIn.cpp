/*
 * Open reports true although nothing is opened, so callers follow their success path here.
 */
#include "vendors/platform/UrlOpenerStandIn.h"

#include "engine/base/Log.h"

namespace vendors
{

bool UrlOpenerStandIn::Open(const std::string& url)
{
    calls_.Record("Open(" + url + ")");
    engine::Log::Info("UrlOpener: no system browser here; not opened: " + url);
    return true;
}

}  // namespace vendors
