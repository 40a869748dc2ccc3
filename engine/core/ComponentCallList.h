// ComponentCallList: the enabled components in attach order, one list per frame phase, and the start queue.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{

// A component enabled during a phase joins the walks from the next phase on; one disabled or destroyed
// during a phase is skipped at once (its entry is emptied and swept at the end of the frame). A component
// whose handler for a phase is the empty one of Component leaves that phase's list after its first call,
// so the per-frame walks only visit components that do something there.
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

    // Calls visit(component) for every started component listed for the phase when the walk began.
    template <class Visit>
    void ForEachStarted(ComponentPhase phase, Visit&& visit)
    {
        PhaseList& list = lists_[static_cast<int>(phase)];
        list.Flush();
        ++list.walking;
        const size_t end = list.entries.size();
        for (size_t i = 0; i < end; ++i)
        {
            Component* component = list.entries[i].component;
            if (!component || !component->started_)
                continue;
            visit(*component);
            // The entry is re-read: the walk may have grown the vector, or emptied the entry.
            if (list.entries[i].component == component && component->IdleIn(phase))
                list.Drop(i);
        }
        --list.walking;
    }

    void Sweep();  // drops emptied entries; only between walks
    void Clear();
    size_t Count() const { return listed_; }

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
    struct PhaseList
    {
        std::vector<Entry> entries;  // sorted by sequence
        std::vector<Entry> pending;  // added during a walk, below its end
        size_t holes = 0;
        int walking = 0;

        void Add(const Entry& entry);
        void Remove(Component& component);
        void Drop(size_t index);
        void Flush();  // merges the pending entries; only between walks
        void Sweep();
        void Clear();
    };

    bool Listed(const Component& component) const { return component.listedIn_ == generation_; }

    PhaseList lists_[kComponentPhaseCount];
    std::vector<Queued> startQueue_;
    size_t listed_ = 0;
    uint32_t generation_ = 1;  // Clear moves it on, unlisting every component at once
};

}  // namespace engine
