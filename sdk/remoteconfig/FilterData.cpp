/*
 * Maps four text members to remote keys that differ from the member names. An entry in the
 * defaults or the remote config has to use the key, such as "AMEventsFilter", to reach
 * AppMetricaAnalyticsFilter.
 */
#include "sdk/remoteconfig/FilterData.h"

namespace tarvel
{

void FilterData::Reflect(engine::TypeBuilder<FilterData>& t)
{
    t.Name("tarvel::FilterData").Base<AbstractRemoteData<FilterData>>();
    t.Field("AppMetricaAnalyticsFilter", &FilterData::AppMetricaAnalyticsFilter).RemoteKey("AMEventsFilter");
    t.Field("AppsFlyerAnalyticsFilter", &FilterData::AppsFlyerAnalyticsFilter).RemoteKey("AFEventsFilter");
    t.Field("FirebaseAnalyticsFilter", &FilterData::FirebaseAnalyticsFilter).RemoteKey("FBSEventsFilter");
    t.Field("OrvantaFilter", &FilterData::OrvantaFilter).RemoteKey("OrvEventsFilter");
}

}  // namespace tarvel
