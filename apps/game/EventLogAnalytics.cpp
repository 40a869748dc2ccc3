#include "apps/game/EventLogAnalytics.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/utils/JsonObject.h"
#include "sdk/core/utils/JsonUtility.h"

namespace gameapp
{

void EventLogAnalytics::ResolveDependencies(tarvel::IServiceLocator& serviceLocator)
{
    if (auto settings = serviceLocator.Resolve<EventLogSettings>())
        file_ = settings->file;
}

void EventLogAnalytics::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    InvokeOnServiceInitialized(file_.empty() ? tarvel::InitializationStatus::Failed
                                             : tarvel::InitializationStatus::Success);
}

void EventLogAnalytics::SendEventToService(std::string_view name, const tarvel::JsonObject* properties, bool)
{
    tarvel::JsonObject line{
        {"name", tarvel::JsonValue(name)},
        {"params", properties ? tarvel::JsonValue(*properties) : tarvel::JsonValue(tarvel::JsonObject())},
        {"time", tarvel::JsonValue(engine::Time::TimeSinceStart())}};
    std::lock_guard<std::mutex> lock(mutex_);
    std::ofstream out(file_, std::ios::app);
    if (!out)
    {
        engine::Log::Error("game: cannot append to " + file_.string());
        return;
    }
    out << tarvel::JsonUtility::Serialize(line) << '\n';
}

}  // namespace gameapp
