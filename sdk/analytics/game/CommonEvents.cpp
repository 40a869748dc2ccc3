/*
 * Every report goes through GameService, which looks the service up in the SDK container and keeps
 * it in one function-local static shared by the whole class. Each forwarder tests the result, so a
 * report made before the service is bound is dropped, not queued.
 */
#include "sdk/analytics/game/CommonEvents.h"

#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
std::shared_ptr<IAnalyticsGameService>& Cached()
{
    static std::shared_ptr<IAnalyticsGameService> service;
    return service;
}
}  // namespace

std::shared_ptr<IAnalyticsGameService> CommonEvents::GameService()
{
    auto& cached = Cached();
    // A failed lookup leaves the pointer null, so the next call tries again. Once found, the
    // service is kept alive here, and a later rebinding in the container goes unnoticed until
    // Reset.
    if (!cached)
        cached = Tarvel::ServiceLocator().Resolve<IAnalyticsGameService>();
    return cached;
}

void CommonEvents::NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data)
{
    // The local shared_ptr keeps the service alive through the call, even if an adapter triggers
    // Reset meanwhile.
    if (auto service = GameService())
        service->NotifyLevelStart(level, levelId, data);
}

void CommonEvents::NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data)
{
    if (auto service = GameService())
        service->NotifyLevelContinue(level, levelId, data);
}

void CommonEvents::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                        const JsonObject* data)
{
    if (auto service = GameService())
        service->NotifyLevelCompleted(level, levelId, completed, data);
}

void CommonEvents::SendScreenShow(std::string_view screen, std::optional<int> level, const JsonObject* data)
{
    if (auto service = GameService())
        service->SendScreenShow(screen, level, data);
}

void CommonEvents::SendScreenAction(std::string_view screen, std::string_view action,
                                    std::optional<int> level, const JsonObject* data)
{
    if (auto service = GameService())
        service->SendScreenAction(screen, action, level, data);
}

void CommonEvents::Reset()
{
    Cached().reset();
}

}  // namespace tarvel
