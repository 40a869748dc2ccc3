// NativeConfigInfo: the remote-config client's record of its last fetch.
#pragma once

#include <cstdint>

namespace vendors
{

enum class NativeFetchStatus : int
{
    Success = 0,
    Failure = 1,
    Pending = 2,
};

enum class NativeFetchFailureReason : int
{
    Invalid = 0,
    Throttled = 1,
    Error = 2,
};

struct NativeConfigInfo
{
    std::int64_t fetchTimeUtcTicks = 621'355'968'000'000'000;  // the Unix epoch while never fetched
    NativeFetchStatus lastFetchStatus = NativeFetchStatus::Success;
    NativeFetchFailureReason lastFetchFailureReason = NativeFetchFailureReason::Invalid;
};

}  // namespace vendors
