// FilterData: the per-vendor analytics event blocklists as remote JSON texts {"BlockedEvents": [...]}.
#pragma once

#include <string>
#include <string_view>

#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace tarvel
{

class FilterData : public AbstractRemoteData<FilterData>
{
public:
    static constexpr bool kIsPermanent = false;
    // Blocks only the empty name: nothing that is ever sent.
    static constexpr std::string_view DefaultValue = R"({"BlockedEvents":[""]})";
    // The in-house service's own blocklist.
    static constexpr std::string_view OrvDefaultFilter =
        R"({"BlockedEvents":["ad_banner_request","ad_inter_request","ad_inter_response","ad_inter_try_show",)"
        R"("ad_inter_needed","ad_reward_request","ad_reward_response","ad_reward_try_show",)"
        R"("custom_ad_banner_request","custom_ad_banner_response","custom_ad_reward_request",)"
        R"("custom_ad_reward_response","custom_ad_inter_request","custom_ad_inter_response","screen_show",)"
        R"("screen_action","cmp_choice","anr_detected","anr_false_positive_detected","remote_config_request",)"
        R"("remote_config_response","remote_config_response_error","remote_config_update"]})";

    std::string AppMetricaAnalyticsFilter{DefaultValue};  // remote key "AMEventsFilter"
    std::string AppsFlyerAnalyticsFilter{DefaultValue};   // remote key "AFEventsFilter"
    std::string FirebaseAnalyticsFilter{DefaultValue};    // remote key "FBSEventsFilter"
    std::string OrvantaFilter{OrvDefaultFilter};          // remote key "OrvEventsFilter"

    static void Reflect(engine::TypeBuilder<FilterData>& t);
};

}  // namespace tarvel
