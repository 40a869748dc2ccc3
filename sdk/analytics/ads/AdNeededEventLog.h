// AdNeededEventLog: the last ad-needed report of one mediation and placement, for de-duplication.
#pragma once

#include <string>

namespace tarvel
{

struct AdNeededEventLog
{
    double TimeStamp = 0.0;  // monotonic seconds, so a wall clock set back cannot suppress reports
    std::string Mediation;
    std::string Placement;
    bool IsAdCached = false;
};

}  // namespace tarvel
