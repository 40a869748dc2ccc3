// CommonEvents: the static facade through which the game reports levels and screens to analytics; it
// does nothing while no game analytics service is bound in the SDK container.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace tarvel
{

class IAnalyticsGameService;
class JsonObject;

class CommonEvents
{
public:
    static void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data = nullptr);
    static void NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data = nullptr);
    static void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                     const JsonObject* data = nullptr);
    static void SendScreenShow(std::string_view screen, std::optional<int> level = std::nullopt,
                               const JsonObject* data = nullptr);
    static void SendScreenAction(std::string_view screen, std::string_view action,
                                 std::optional<int> level = std::nullopt, const JsonObject* data = nullptr);

    // IAnalyticsGameService from Tarvel::ServiceLocator, looked up on every call until found, then kept.
    static std::shared_ptr<IAnalyticsGameService> GameService();

    // Tests only: forgets the kept service.
    static void Reset();
};

}  // namespace tarvel
