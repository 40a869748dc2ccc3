// ConcurrentEvent<Args...>: a multicast callback list that any thread may add to, remove from or raise;
// a raise calls a snapshot of the listeners outside the lock, so a listener may unsubscribe itself and a
// subscription made during a raise is never lost (copy-on-write under one short lock).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace tarvel
{

template <class... Args>
class ConcurrentEvent
{
public:
    using Callback = std::function<void(Args...)>;

    engine::ListenerId Add(Callback callback)
    {
        std::lock_guard lock(mutex_);
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        const engine::ListenerId id = ++nextId_;
        next->push_back({id, std::make_shared<Callback>(std::move(callback))});
        listeners_ = std::move(next);
        return id;
    }
    void Remove(engine::ListenerId id)
    {
        std::lock_guard lock(mutex_);
        if (!listeners_)
            return;
        auto next = std::make_shared<List>(*listeners_);
        std::erase_if(*next, [id](const Entry& entry) { return entry.id == id; });
        listeners_ = std::move(next);
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        listeners_.reset();
    }
    bool Empty() const
    {
        std::lock_guard lock(mutex_);
        return !listeners_ || listeners_->empty();
    }
    void Invoke(Args... args) const
    {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        if (snapshot)
            for (const Entry& entry : *snapshot)
                (*entry.callback)(args...);
    }

private:
    struct Entry
    {
        engine::ListenerId id;
        std::shared_ptr<Callback> callback;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> listeners_;
    engine::ListenerId nextId_ = 0;
};

}  // namespace tarvel
