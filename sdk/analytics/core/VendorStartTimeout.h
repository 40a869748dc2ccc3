// VendorStartTimeout: the time a vendor SDK gets to answer its start. A service arms it before calling the
// SDK; when the answer has not come in time, the time-out action runs once on the main thread, so a
// silent SDK is reported as failed instead of stalling start-up.
#pragma once

#include <functional>
#include <memory>

namespace tarvel
{

class VendorStartTimeout
{
public:
    static constexpr float kDefaultSeconds = 10.0f;  // real time a vendor gets to answer its start (s)

    VendorStartTimeout();
    ~VendorStartTimeout();  // disarms: the action never runs after this
    VendorStartTimeout(const VendorStartTimeout&) = delete;
    VendorStartTimeout& operator=(const VendorStartTimeout&) = delete;

    // Any thread. Starts the wait on the main-thread dispatcher (none: no time-out).
    void Arm(std::function<void()> onTimeout, float seconds = kDefaultSeconds);
    // Any thread. Marks the answer; false when the time-out already ran.
    bool Answer();
    bool TimedOut() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace tarvel
