/*
 * Keeps one process-wide SDK pointer behind a mutex and flushes its event buffer on request.
 */
#include "sdk/appmetrica/AppMetricaUtility.h"

#include <mutex>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

std::mutex gMutex;
std::shared_ptr<vendors::IAppMetricaSdk> gSdk;

}  // namespace

void AppMetricaUtility::SetSdk(std::shared_ptr<vendors::IAppMetricaSdk> sdk)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gSdk = std::move(sdk);
}

void AppMetricaUtility::ForceSendEvents()
{
    std::shared_ptr<vendors::IAppMetricaSdk> sdk;
    {
        // Copied under the lock and used outside it, so a concurrent SetSdk neither waits for the
        // send nor destroys the SDK during it.
        std::lock_guard<std::mutex> lock(gMutex);
        sdk = gSdk;
    }
    Tarvel::Logger().LogInfo("AppMetrica ForceSendEvents");
    if (sdk)
        sdk->SendEventsBuffer();
}

}  // namespace tarvel
