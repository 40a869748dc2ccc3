/*
 * A task leaves Running once, through Finish, and later Complete or Fail calls change nothing.
 * ContinueWith either stores its function for Finish to run or, on a finished task, runs it at
 * once.
 */
#include "vendors/remoteconfig/NativeTask.h"

namespace vendors
{

std::shared_ptr<NativeTask> NativeTask::Done()
{
    auto task = std::make_shared<NativeTask>();
    task->Complete();
    return task;
}

std::shared_ptr<NativeTask> NativeTask::Failed(std::string failure)
{
    auto task = std::make_shared<NativeTask>();
    task->Fail(std::move(failure));
    return task;
}

NativeTask::State NativeTask::GetState() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

std::string NativeTask::Failure() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

void NativeTask::ContinueWith(std::function<void(const NativeTask&)> continuation)
{
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Running)
        {
            // There is room for one continuation: a second one set while the task runs replaces
            // the first.
            continuation_ = std::move(continuation);
            return;
        }
    }
    if (continuation)
        continuation(*this);
}

void NativeTask::Complete()
{
    Finish(State::Completed, {});
}

void NativeTask::Fail(std::string failure)
{
    Finish(State::Faulted, std::move(failure));
}

void NativeTask::Finish(State state, std::string failure)
{
    std::function<void(const NativeTask&)> continuation;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Running)
            return;
        state_ = state;
        failure_ = std::move(failure);
        // The continuation is moved out and called after the lock is released, because it may call
        // GetState or Failure, which take the same non-recursive mutex.
        continuation = std::move(continuation_);
    }
    if (continuation)
        continuation(*this);
}

}  // namespace vendors
