/*
 * Runs a time-out action unless an answer comes first. Arm queues a waiting routine that shares
 * the mutex-guarded state with the object, and whichever of answer and time-out takes the lock
 * first decides the outcome.
 */
#include "sdk/analytics/core/VendorStartTimeout.h"

#include <mutex>

#include "engine/core/Routine.h"
#include "sdk/core/device/MainThreadDispatcher.h"

namespace tarvel
{

struct VendorStartTimeout::State
{
    std::mutex mutex;
    bool answered = false;
    bool timedOut = false;
    std::function<void()> onTimeout;
};

namespace
{

// Owns a share of the state, so it can wake after the VendorStartTimeout is destroyed and find the
// action cleared.
engine::Routine Wait(std::shared_ptr<VendorStartTimeout::State> state, float seconds)
{
    co_await engine::WaitRealSeconds{seconds};
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->answered || !state->onTimeout)
            co_return;
        state->timedOut = true;
        action = std::move(state->onTimeout);
    }
    // Called after the lock is released, so the action may itself call Answer or TimedOut without
    // deadlocking.
    action();
}

}  // namespace

VendorStartTimeout::VendorStartTimeout() : state_(std::make_shared<State>()) {}

VendorStartTimeout::~VendorStartTimeout()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->onTimeout = nullptr;
}

void VendorStartTimeout::Arm(std::function<void()> onTimeout, float seconds)
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->answered = false;
        state_->timedOut = false;
        state_->onTimeout = std::move(onTimeout);
    }
    MainThreadDispatcher::Enqueue(Wait(state_, seconds));
}

bool VendorStartTimeout::Answer()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answered = true;
    state_->onTimeout = nullptr;
    // An answer after the time-out is still recorded, but the caller learns it came too late.
    return !state_->timedOut;
}

bool VendorStartTimeout::TimedOut() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->timedOut;
}

}  // namespace tarvel
