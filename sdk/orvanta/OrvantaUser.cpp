/*
 * Turns start-up timings and consent results into property objects and sends each as a forced
 * event. The start-up path gathers the modules' records and waiting times in one pass, then
 * derives the SDK-wide figure from their sum. Both senders do nothing while there is no analytics
 * service.
 */
#include "sdk/orvanta/OrvantaUser.h"

#include "sdk/analytics/user/ICmpInfo.h"
#include "sdk/core/utils/ConvertUtility.h"
#include "sdk/orvanta/OrvantaConstants.h"

namespace tarvel
{

using Params = OrvantaConstants::ParameterName;

// Example: an SDK time of 5.0 with one module that took 2.0, of which 1.5 was waiting, gives that
// module 0.5 without the wait and the SDK 3.5.
JsonObject OrvantaUser::SdkInitProperties(const ITarvelInitInfo& initInfo)
{
    JsonObject properties{{std::string(Params::TimeSinceStartup), JsonValue(initInfo.TimeSinceStartup())},
                          {std::string(Params::SdkInitTime), JsonValue(initInfo.InitTime())}};
    JsonObject modules;
    float userDependentSum = 0.0f;
    for (const auto& [type, module] : initInfo.ModuleInfos())
    {
        JsonObject info;
        for (const TimeRecord& record : module.Records())
            info.Set(record.Name(), JsonValue(record.Time()));
        info.Set(Params::InitTime, JsonValue(module.InitTime()));
        // A module that did not wait gets no adjusted time, so the key's presence tells that there
        // was a wait.
        if (const float waited = module.UserDependentTime(); waited > 0.0f)
        {
            info.Set(Params::WithoutUserInitTime, JsonValue(module.InitTime() - waited));
            userDependentSum += waited;
        }
        modules.Set(module.Name(), JsonValue(std::move(info)));
    }
    if (userDependentSum > 0.0f)
        properties.Set(Params::WithoutUserSdkInitTime, JsonValue(initInfo.InitTime() - userDependentSum));
    // Left out altogether when there are no modules, rather than sent as an empty object.
    if (!modules.Empty())
        properties.Set(Params::ModulesInfo, JsonValue(std::move(modules)));
    return properties;
}

void OrvantaUser::SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo)
{
    if (!initInfo || !analytics)
        return;
    const JsonObject properties = SdkInitProperties(*initInfo);
    analytics->SendEvent(OrvantaConstants::EventName::TvSdkInit, &properties, true);
}

void OrvantaUser::SendCmpClosed(const ICmpInfo& cmpInfo)
{
    if (!analytics)
        return;
    // The form's time is converted to text here, whereas the start-up times are passed on as they
    // are.
    const JsonObject properties{
        {std::string(Params::Num), JsonValue(cmpInfo.Num())},
        {std::string(Params::TcfString), JsonValue(cmpInfo.TcfString())},
        {std::string(Params::AdditionalConsents), JsonValue(cmpInfo.AdditionalConsents())},
        {std::string(Params::Time), JsonValue(ConvertUtility::ToStringInvariant(cmpInfo.Time()))}};
    analytics->SendEvent(OrvantaConstants::EventName::CmpChoice, &properties, true);
}

}  // namespace tarvel
