#include "engine/core/ComponentCallList.h"

#include <algorithm>

#include "engine/core/ComponentCallbacks.h"
#include "engine/core/ObjectTable.h"

namespace engine
{

ComponentCallList& ComponentCallList::Instance()
{
    static ComponentCallList registry;
    return registry;
}

void ComponentCallList::Add(Component& component)
{
    if (component.listed_)
        return;
    component.listed_ = true;
    const Entry entry{component.sequence_, &component};
    if (entries_.empty() || entry.sequence > entries_.back().sequence)
        entries_.push_back(entry);  // beyond the end of any running walk
    else if (walking_ > 0)
        pending_.push_back(entry);
    else
        entries_.insert(
            std::lower_bound(entries_.begin(), entries_.end(), entry,
                             [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; }),
            entry);
}

void ComponentCallList::Remove(Component& component)
{
    if (!component.listed_)
        return;
    component.listed_ = false;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), component.sequence_,
                               [](const Entry& e, uint64_t sequence) { return e.sequence < sequence; });
    if (it != entries_.end() && it->sequence == component.sequence_ && it->component == &component)
    {
        it->component = nullptr;
        ++holes_;
        return;
    }
    std::erase_if(pending_, [&](const Entry& e) { return e.component == &component; });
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
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Queued& a, const Queued& b) { return a.sequence < b.sequence; });
        for (const Queued& queued : batch)
        {
            auto* component = static_cast<Component*>(ObjectTable::Instance().Live(queued.id));
            if (!component || component->started_ || !component->enabledCalled_ ||
                component->IsPendingDestroy())
                continue;
            component->started_ = true;
            ComponentCallbacks::Start(*component);
        }
    }
}

void ComponentCallList::Flush()
{
    if (walking_ > 0 || pending_.empty())
        return;
    for (const Entry& entry : pending_)
        entries_.insert(
            std::lower_bound(entries_.begin(), entries_.end(), entry,
                             [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; }),
            entry);
    pending_.clear();
}

void ComponentCallList::Sweep()
{
    if (walking_ > 0)
        return;
    Flush();
    if (holes_ == 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

void ComponentCallList::Clear()
{
    for (const Entry& e : entries_)
        if (e.component)
            e.component->listed_ = false;
    for (const Entry& e : pending_)
        e.component->listed_ = false;
    entries_.clear();
    pending_.clear();
    startQueue_.clear();
    holes_ = 0;
}

}  // namespace engine
