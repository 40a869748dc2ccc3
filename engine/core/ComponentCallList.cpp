/*
 * Keeps walks over the components stable while the callbacks they run add and remove components.
 * No entry is erased during a walk: removal empties it and counts a hole, and a newcomer that
 * belongs further up waits in pending until Flush or Sweep finds no walk running. A generation
 * number on the component records membership. Starts are queued by id, so a component gone before
 * its turn is looked up in vain and skipped.
 */
#include "engine/core/ComponentCallList.h"

#include <algorithm>

#include "engine/core/ComponentCallbacks.h"
#include "engine/core/ObjectTable.h"

namespace engine
{

namespace
{
bool BySequence(uint64_t a, uint64_t b)
{
    return a < b;
}
}  // namespace

ComponentCallList& ComponentCallList::Instance()
{
    static ComponentCallList registry;
    return registry;
}

void ComponentCallList::PhaseList::Add(const Entry& entry)
{
    // With entries 3, 7, 9 a 12 is appended at once. A 5 arriving while the walk is at 7 must
    // wait: inserting it would shift 7 one place on, and the walk would visit it twice.
    if (entries.empty() || entry.sequence > entries.back().sequence)
        entries.push_back(entry);  // beyond the end of any running walk
    else if (walking > 0)
        pending.push_back(entry);
    else
        entries.insert(std::lower_bound(entries.begin(), entries.end(), entry,
                                        [](const Entry& a, const Entry& b)
                                        { return BySequence(a.sequence, b.sequence); }),
                       entry);
}

void ComponentCallList::PhaseList::Remove(Component& component)
{
    auto it =
        std::lower_bound(entries.begin(), entries.end(), component.sequence_,
                         [](const Entry& e, uint64_t sequence) { return BySequence(e.sequence, sequence); });
    if (it != entries.end() && it->sequence == component.sequence_ && it->component == &component)
    {
        // The emptied entry keeps its sequence, so the list stays sorted and binary searches still
        // work.
        it->component = nullptr;
        ++holes;
        return;
    }
    if (!pending.empty())
        std::erase_if(pending, [&](const Entry& e) { return e.component == &component; });
}

void ComponentCallList::PhaseList::Drop(size_t index)
{
    entries[index].component = nullptr;
    ++holes;
}

void ComponentCallList::PhaseList::Flush()
{
    if (walking > 0 || pending.empty())
        return;
    // A component removed and added again during one walk has left an emptied entry with the same
    // sequence. lower_bound puts the new entry ahead of it, where the search in Remove meets the
    // live one first.
    for (const Entry& entry : pending)
        entries.insert(std::lower_bound(entries.begin(), entries.end(), entry,
                                        [](const Entry& a, const Entry& b)
                                        { return BySequence(a.sequence, b.sequence); }),
                       entry);
    pending.clear();
}

void ComponentCallList::PhaseList::Sweep()
{
    if (walking > 0)
        return;
    Flush();
    if (holes == 0)
        return;
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    holes = 0;
}

void ComponentCallList::PhaseList::Clear()
{
    entries.clear();
    pending.clear();
    holes = 0;
}

void ComponentCallList::Add(Component& component)
{
    if (Listed(component))
        return;
    component.listedIn_ = generation_;
    ++listed_;
    const Entry entry{component.sequence_, &component};
    // Idle bits stay on the component, so switching it off and on does not list it again for a
    // phase already found empty.
    for (int phase = 0; phase < kComponentPhaseCount; ++phase)
        if (!component.IdleIn(static_cast<ComponentPhase>(phase)))
            lists_[phase].Add(entry);
}

void ComponentCallList::Remove(Component& component)
{
    if (!Listed(component))
        return;
    component.listedIn_ = 0;
    --listed_;
    // A phase the component left as idle no longer holds it; its search finds nothing.
    for (PhaseList& list : lists_)
        list.Remove(component);
}

void ComponentCallList::QueueStart(Component& component)
{
    startQueue_.push_back({component.sequence_, component.Id()});
}

void ComponentCallList::RunStarts()
{
    while (!startQueue_.empty())
    {
        std::vector<Queued> batch;
        // Swapped out because an OnStart may queue more. Those land in the emptied queue and form
        // the next batch, so they run after this whole batch even if their sequence is lower.
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Queued& a, const Queued& b) { return a.sequence < b.sequence; });
        for (const Queued& queued : batch)
        {
            auto* component = static_cast<Component*>(ObjectTable::Instance().Live(queued.id));
            // Skips what was destroyed or disabled since it was queued, and a second queue entry
            // for a component already started.
            if (!component || component->started_ || !component->enabledCalled_ ||
                component->IsPendingDestroy())
                continue;
            // Set before the hook runs, so an OnStart that throws is not tried again.
            component->started_ = true;
            ComponentCallbacks::Start(*component);
        }
    }
}

void ComponentCallList::Sweep()
{
    for (PhaseList& list : lists_)
        list.Sweep();
}

void ComponentCallList::Clear()
{
    for (PhaseList& list : lists_)
        list.Clear();
    startQueue_.clear();
    listed_ = 0;
    ++generation_;
}

}  // namespace engine
