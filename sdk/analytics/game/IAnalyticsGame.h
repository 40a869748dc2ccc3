// IAnalyticsGame: the game reports (level start, continue and completion, screen shows and actions) that
// the analytics layer fans out to its vendors.
#pragma once

#include <optional>
#include <string_view>

namespace tarvel
{

class JsonObject;

class IAnalyticsGame
{
public:
    virtual ~IAnalyticsGame() = default;

    // data: optional extra properties (nullptr = none).
    virtual void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data) = 0;
    virtual void NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data) = 0;
    virtual void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                      const JsonObject* data) = 0;
    virtual void SendScreenShow(std::string_view screen, std::optional<int> level,
                                const JsonObject* data) = 0;
    virtual void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                  const JsonObject* data) = 0;
};

}  // namespace tarvel
