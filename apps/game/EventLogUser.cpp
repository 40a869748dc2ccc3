/*
 * Sends the SDK's start-up times as one event with the last flag set to true, or nothing when the
 * info is null.
 */
#include "apps/game/EventLogUser.h"

namespace gameapp
{

void EventLogUser::SendTarvelSdkInited(const std::shared_ptr<const tarvel::ITarvelInitInfo>& initInfo)
{
    if (!initInfo)
        return;
    const tarvel::JsonObject properties{{"time_since_startup", initInfo->TimeSinceStartup()},
                                        {"sdk_init_time", initInfo->InitTime()}};
    analytics->SendEvent("tv_sdk_init", &properties, true);
}

}  // namespace gameapp
