// ComponentCallList: the enabled components in attach order, walked once per phase, and the start queue.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{

// A component enabled during a phase joins the walks from the next phase on; one disabled or destroyed
// during a phase is skipped at once (its entry is emptied and swept at the end of the frame).
class ComponentCallList
{
public:
    static ComponentCallList& Instance();

    void Add(Component& component);
    void Remove(Component& component);
    void QueueStart(Component& component);

    // OnStart for every queued component that is still enabled and active, in attach order; components
    // queued meanwhile (created by an OnStart) start in the same pass.
    void RunStarts();

    // Calls visit(component) for every started component listed when the walk began.
    template <class Visit>
    void ForEachStarted(Visit&& visit)
    {
        Flush();
        ++walking_;
        const size_t end = entries_.size();
        for (size_t i = 0; i < end; ++i)
        {
            Component* component = entries_[i].component;
            if (component && component->started_)
                visit(*component);
        }
        --walking_;
    }

    void Sweep();  // drops emptied entries; only between walks
    void Clear();
    size_t Count() const { return entries_.size() - holes_ + pending_.size(); }

private:
    struct Entry
    {
        uint64_t sequence;
        Component* component;
    };
    struct Queued
    {
        uint64_t sequence;
        ObjectId id;
    };
    void Flush();  // merges entries that could not be inserted during a walk

    std::vector<Entry> entries_;  // sorted by sequence
    std::vector<Entry> pending_;
    std::vector<Queued> startQueue_;
    size_t holes_ = 0;
    int walking_ = 0;
};

}  // namespace engine
