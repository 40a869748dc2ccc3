// NativeSlot: one replaceable device-side implementation, a stand-in until a test or an app installs
// another. Thread-safe; a caller keeps the implementation it got alive while it uses it.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace vendors
{

template <class Interface, class StandIn>
class NativeSlot
{
public:
    std::shared_ptr<Interface> Current()
    {
        std::lock_guard lock(mutex_);
        return current_;
    }

    // Null restores a fresh stand-in.
    void Install(std::shared_ptr<Interface> implementation)
    {
        if (!implementation)
            implementation = std::make_shared<StandIn>();
        std::lock_guard lock(mutex_);
        current_ = std::move(implementation);
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Interface> current_ = std::make_shared<StandIn>();
};

}  // namespace vendors
