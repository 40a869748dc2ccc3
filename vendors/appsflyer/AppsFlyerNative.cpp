#include "vendors/appsflyer/AppsFlyerNative.h"

#include <mutex>

#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

namespace vendors
{

namespace
{
struct Installed
{
    std::mutex mutex;
    std::shared_ptr<IAppsFlyerSdk> sdk = std::make_shared<AppsFlyerSdkStandIn>();
};
Installed& Get()
{
    static Installed installed;
    return installed;
}
}  // namespace

std::shared_ptr<IAppsFlyerSdk> AppsFlyerNative::Sdk()
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.sdk;
}

void AppsFlyerNative::Install(std::shared_ptr<IAppsFlyerSdk> sdk)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    installed.sdk = sdk ? std::move(sdk) : std::make_shared<AppsFlyerSdkStandIn>();
}

}  // namespace vendors
