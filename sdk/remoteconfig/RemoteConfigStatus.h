// RemoteConfigStatus: where the remote-config values come from right now.
#pragma once

#include <string>

namespace tarvel
{

enum class RemoteConfigStatus : int
{
    NotInitialized = 0,
    Defaults = 1,  // only the built-in defaults are known
    Remotes = 2,   // values of a fetch that succeeded moments ago
    Cached = 3,    // values of an earlier fetch, or of a fetch that did not succeed now
};

std::string RemoteConfigStatusName(RemoteConfigStatus status);

}  // namespace tarvel
