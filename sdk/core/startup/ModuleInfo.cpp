/*
 * Adds up the seconds of the records flagged as user-dependent, giving 0 when there are none.
 */
#include "sdk/core/startup/ModuleInfo.h"

namespace tarvel
{

float ModuleInfo::UserDependentTime() const
{
    float sum = 0.0f;
    for (const TimeRecord& record : records_)
    {
        if (record.IsUserDependent())
        {
            sum += record.Time();
        }
    }
    return sum;
}

}  // namespace tarvel
