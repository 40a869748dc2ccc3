/*
 * Turns a consent status into fixed text; the results are string literals, so callers free
 * nothing.
 */
#include "vendors/consent/ConsentStatus.h"

namespace vendors
{

const char* ConsentStatusName(ConsentStatus status)
{
    switch (status)
    {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached by a value outside the enum, such as 7 cast to ConsentStatus.
    return "Unknown";
}

}  // namespace vendors
