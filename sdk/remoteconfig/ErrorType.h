// ErrorType: why a remote-config fetch or activation failed.
#pragma once

#include <string>

namespace tarvel
{

enum class ErrorType : int
{
    FetchFailed = 0,
    FetchPending = 1,
    ActivationFailed = 2,
    Cancelled = 3,
    Timeout = 4,
    Other = 5,
};

std::string ErrorTypeName(ErrorType type);

}  // namespace tarvel
