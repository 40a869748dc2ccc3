// InitializationStatus: how a service's start-up ended, as reported to its initialiser.
#pragma once

#include <string>

namespace tarvel
{

enum class InitializationStatus : int
{
    None = 0,
    Success = 1,
    Failed = 2,
    Warning = 3,
};

// The value's name ("Failed"), or its number as text when it has none.
std::string InitializationStatusName(InitializationStatus status);

}  // namespace tarvel
