// NativeTask: an asynchronous vendor operation; its continuation runs on the thread that completes it
// (at once when it has completed already).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vendors
{

class NativeTask : public std::enable_shared_from_this<NativeTask>
{
public:
    enum class State
    {
        Running,
        Completed,
        Faulted,
    };

    static std::shared_ptr<NativeTask> Done();
    static std::shared_ptr<NativeTask> Failed(std::string failure);

    State GetState() const;
    std::string Failure() const;  // the fault's description
    void ContinueWith(std::function<void(const NativeTask&)> continuation);

    void Complete();
    void Fail(std::string failure);

private:
    void Finish(State state, std::string failure);

    mutable std::mutex mutex_;
    State state_ = State::Running;
    std::string failure_;
    std::function<void(const NativeTask&)> continuation_;
};

}  // namespace vendors
