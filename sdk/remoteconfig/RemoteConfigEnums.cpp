/*
 * Turns the two enums into text through switches without a default label, so that a compiler which
 * warns about unhandled enumerators can point out a newly added one. A value outside the
 * enumerators leaves the switch and becomes its decimal number: a status cast from 7 gives "7".
 */
#include "sdk/remoteconfig/ErrorType.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace tarvel
{

std::string RemoteConfigStatusName(RemoteConfigStatus status)
{
    switch (status)
    {
        case RemoteConfigStatus::NotInitialized:
            return "NotInitialized";
        case RemoteConfigStatus::Defaults:
            return "Defaults";
        case RemoteConfigStatus::Remotes:
            return "Remotes";
        case RemoteConfigStatus::Cached:
            return "Cached";
    }
    return std::to_string(static_cast<int>(status));
}

std::string ErrorTypeName(ErrorType type)
{
    switch (type)
    {
        case ErrorType::FetchFailed:
            return "FetchFailed";
        case ErrorType::FetchPending:
            return "FetchPending";
        case ErrorType::ActivationFailed:
            return "ActivationFailed";
        case ErrorType::Cancelled:
            return "Cancelled";
        case ErrorType::Timeout:
            return "Timeout";
        case ErrorType::Other:
            return "Other";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace tarvel
