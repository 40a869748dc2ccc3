// SliderSetup: the range and start of a debug slider; the start is kept inside the range.
#pragma once

namespace tarvel
{

struct SliderSetup
{
    SliderSetup(float min, float max, float initial, bool isIntValue = true,
                bool isApplyValueFromStart = false);

    float Min;
    float Max;
    float Initial;               // clamped into [Min, Max]
    bool IsIntValue;             // whole numbers only
    bool IsApplyValueFromStart;  // the start value is announced to the change handler
};

}  // namespace tarvel
