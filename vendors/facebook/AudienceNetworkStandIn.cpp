/*
 * Notes the start-up and data-processing calls twice, as readable text in calls and as a
 * structured entry in the event journal.
 */
#include "vendors/facebook/AudienceNetworkStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

void AudienceNetworkStandIn::Initialize()
{
    calls.Record("Initialize");
    EventJournal::Append("FacebookAudienceNetwork", "Initialize");
}

void AudienceNetworkStandIn::SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                                      int state)
{
    std::string list;
    // Options "a" and "b" with country 1 and state 2 are recorded as
    // SetDataProcessingOptions([a,b], 1, 2).
    for (const std::string& option : options)
        list += (list.empty() ? "" : ",") + option;
    calls.Record("SetDataProcessingOptions([" + list + "], " + std::to_string(country) + ", " +
                 std::to_string(state) + ")");
    // The journal gets the options as a JSON array, not as the joined text.
    EventJournal::Append("FacebookAudienceNetwork", "SetDataProcessingOptions",
                         {{"options", options}, {"country", country}, {"state", state}});
}

}  // namespace vendors
