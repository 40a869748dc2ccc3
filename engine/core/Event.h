// Event<Args...>: a multicast callback list raised over a snapshot, so listeners may come and go mid-raise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine
{

using ListenerId = uint64_t;

template <class... Args>
class OneShotEvent;
template <class... Args>
class ConcurrentEvent;

// Listeners run in the order added. One added during a raise is first called by the next raise; one
// removed during a raise is not called if it has not run yet. Main thread only (see ConcurrentEvent).
template <class... Args>
class Event
{
public:
    using Callback = std::function<void(Args...)>;

    ListenerId Add(Callback callback)
    {
        ListenerId id = ++nextId_;
        Mutable().push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    void Remove(ListenerId id)
    {
        if (!listeners_)
            return;
        auto& list = Mutable();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->id == id)
            {
                list.erase(it);
                return;
            }
    }
    void Clear() { listeners_.reset(); }
    bool Empty() const { return !listeners_ || listeners_->empty(); }
    size_t Count() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const
    {
        if (!listeners_)
            return;
        auto snapshot = listeners_;  // copy-on-write keeps this list unchanged while we iterate
        for (const auto& entry : *snapshot)
            if (listeners_ == snapshot || IsListed(entry.id))  // unchanged list: nothing was removed
                (*entry.callback)(args...);
    }

private:
    friend class OneShotEvent<Args...>;
    friend class ConcurrentEvent<Args...>;
    struct Entry
    {
        ListenerId id;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Entry>& Mutable()
    {
        if (!listeners_)
            listeners_ = std::make_shared<std::vector<Entry>>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<std::vector<Entry>>(*listeners_);
        return *listeners_;
    }
    bool IsListed(ListenerId id) const
    {
        if (!listeners_)
            return false;  // cleared during the raise
        for (const auto& e : *listeners_)
            if (e.id == id)
                return true;
        return false;
    }
    std::shared_ptr<std::vector<Entry>> listeners_;
    ListenerId nextId_ = 0;
};

// Raised once, then cleared: later listeners are not called for the past raise. Listener ids stay
// unique across raises, so removing an old id never hits a new listener.
template <class... Args>
class OneShotEvent
{
public:
    ListenerId Add(typename Event<Args...>::Callback callback) { return event_.Add(std::move(callback)); }
    void Remove(ListenerId id)
    {
        event_.Remove(id);
        if (firing_)
            firing_->Remove(id);  // not yet called in the running raise: it will not be
    }
    void InvokeAndClear(Args... args)
    {
        Event<Args...> fired;
        fired.listeners_ = std::move(event_.listeners_);
        event_.listeners_.reset();
        Event<Args...>* outer = firing_;
        firing_ = &fired;
        struct Restore
        {
            OneShotEvent& self;
            Event<Args...>* outer;
            ~Restore() { self.firing_ = outer; }
        } restore{*this, outer};
        fired.Invoke(args...);
    }
    bool Empty() const { return event_.Empty(); }

private:
    Event<Args...> event_;
    Event<Args...>* firing_ = nullptr;
};

// A thread-safe variant for events that native threads raise or subscribe to. Listeners run on the
// raising thread, outside the lock.
template <class... Args>
class ConcurrentEvent
{
public:
    ListenerId Add(typename Event<Args...>::Callback callback)
    {
        std::lock_guard lock(mutex_);
        return event_.Add(std::move(callback));
    }
    void Remove(ListenerId id)
    {
        std::lock_guard lock(mutex_);
        event_.Remove(id);
    }
    void Invoke(Args... args) const
    {
        // A list of the raise's own: a shared one would be edited in place by another thread once this
        // raise let go of it, and the count that tells a shared list from an unshared one is no barrier.
        Event<Args...> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (event_.listeners_)
                snapshot.listeners_ =
                    std::make_shared<std::vector<typename Event<Args...>::Entry>>(*event_.listeners_);
        }
        snapshot.Invoke(args...);
    }
    bool Empty() const
    {
        std::lock_guard lock(mutex_);
        return event_.Empty();
    }

private:
    mutable std::mutex mutex_;
    Event<Args...> event_;
};

}  // namespace engine
