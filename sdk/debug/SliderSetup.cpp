/*
 * Fills in a slider's settings and forces the start value into range.
 */
#include "sdk/debug/SliderSetup.h"

#include <algorithm>

namespace tarvel
{

// std::clamp needs an upper bound no lower than the lower one, so a reversed range uses min for
// both: min 5 and max 2 give Initial 5.
SliderSetup::SliderSetup(float min, float max, float initial, bool isIntValue, bool isApplyValueFromStart)
    : Min(min),
      Max(max),
      Initial(std::clamp(initial, min, std::max(min, max))),
      IsIntValue(isIntValue),
      IsApplyValueFromStart(isApplyValueFromStart)
{
}

}  // namespace tarvel
