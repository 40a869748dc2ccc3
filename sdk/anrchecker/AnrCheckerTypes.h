// AnrCheckerTypes: registers the ANR watchdog's settings types.
#pragma once

namespace tarvel
{
void RegisterAnrCheckerTypes();
}  // namespace tarvel
