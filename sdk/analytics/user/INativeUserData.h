// INativeUserData: the device facts only the native side knows, requested once and kept.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "sdk/analytics/user/UserData.h"

namespace tarvel
{

class INativeUserData
{
public:
    virtual ~INativeUserData() = default;
    // Raised once the native side has answered, on the thread it answered on: listeners come and go on
    // the main thread meanwhile.
    virtual engine::ConcurrentEvent<>& DataAvailable() = 0;
    virtual void RequestNativeUserData() = 0;
    virtual std::optional<bool> GetCurrentHeadphonesStatus() = 0;  // none when unknown
    virtual std::int64_t GetCurrentlyAvailableRam() = 0;
    virtual bool IsDataAvailable() const = 0;
    // A copy of the start-up values; complete once IsDataAvailable.
    virtual UserData Data() const = 0;
};

}  // namespace tarvel
