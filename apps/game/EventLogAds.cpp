/*
 * Turns each ad or mediation report into a small JSON object and hands it to the shared log under
 * the name the caller chose. Send serves the reports about a single ad, SendMediation the three
 * about the mediation's own start. Both pass the address of a local object, which is valid only
 * until the SendEvent call returns.
 */
#include "apps/game/EventLogAds.h"

#include "sdk/core/utils/JsonObject.h"

namespace gameapp
{

void EventLogAds::Send(const char* name, const tarvel::IMediationAdActionParams& params)
{
    // The result goes out as the enum's number, so renumbering its values changes the meaning of
    // the logged lines.
    const tarvel::JsonObject p{{"ad_type", tarvel::JsonValue(params.AdTypeName())},
                               {"placement", tarvel::JsonValue(params.Placement())},
                               {"result", tarvel::JsonValue(static_cast<int>(params.ActionResultType()))}};
    log_->SendEvent(name, &p, false);
}

void EventLogAds::SendMediation(const char* name, std::string_view mediation, std::string_view version)
{
    const tarvel::JsonObject p{{"mediation", tarvel::JsonValue(mediation)},
                               {"version", tarvel::JsonValue(version)}};
    log_->SendEvent(name, &p, false);
}

void EventLogAds::SendMediationInit(std::string_view mediation, std::string_view version)
{
    SendMediation("mediation_init", mediation, version);
}
void EventLogAds::SendMediationInitSuccess(std::string_view mediation, std::string_view version)
{
    SendMediation("mediation_init_success", mediation, version);
}
void EventLogAds::SendMediationInitFail(std::string_view mediation, std::string_view version)
{
    SendMediation("mediation_init_fail", mediation, version);
}

}  // namespace gameapp
