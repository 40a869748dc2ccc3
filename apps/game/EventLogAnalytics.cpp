/*
 * Appends each report as one serialized line to the file named by the settings.
 * ResolveDependencies has to run before Initialize, which reports success or failure by whether a
 * file name is set. A mutex guards the file, as reports can arrive on more than one thread.
 */
#include "apps/game/EventLogAnalytics.h"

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
        file_.SetFile(settings->file);
}

void EventLogAnalytics::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    InvokeOnServiceInitialized(file_.File().empty() ? tarvel::InitializationStatus::Failed
                                                    : tarvel::InitializationStatus::Success);
}

void EventLogAnalytics::SendEventToService(std::string_view name, const tarvel::JsonObject* properties, bool)
{
    // A report without properties gets an empty object, so the "params" key is present in each
    // line.
    tarvel::JsonObject line{
        {"name", tarvel::JsonValue(name)},
        {"params", properties ? tarvel::JsonValue(*properties) : tarvel::JsonValue(tarvel::JsonObject())},
        {"time", tarvel::JsonValue(engine::Time::TimeSinceStart())}};
    // Held through the append, so two threads cannot mix their lines.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_.Append(tarvel::JsonUtility::Serialize(line)))
        engine::Log::Error("game: cannot append to " + file_.File().string());
}

}  // namespace gameapp
