/*
 * Owns every tween in a pool of slots and advances the top-level ones from a hook in the
 * EarlyUpdate phase. Create puts a core into a slot and returns a handle with the slot's index and
 * generation, and Find resolves that handle later. Killing only marks a core as dead; Sweep frees
 * it afterwards, at the end of Update or in a Reset outside one, so a core is not freed while
 * Update is running it. Tweens inside a sequence keep their slots but are driven by their parent.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine
{

namespace
{

// The core lives on the heap, so pointers to it, including those in sequence entries, stay valid
// when the slot vector grows.
struct Slot
{
    std::unique_ptr<TweenCore> core;
    uint32_t generation = 1;
};

struct Pool
{
    std::vector<Slot> slots{1};  // slot 0 is never used, so an empty handle never matches
    std::vector<uint32_t> free;
    std::vector<uint32_t> order;  // top-level tweens in creation order
    int hookGeneration = 0;
    bool updating = false;
};

Pool& Data()
{
    static Pool pool;
    return pool;
}

// Frees dead tweens' slots; their handles stop matching because the generation moves on.
void Sweep()
{
    Pool& p = Data();
    for (uint32_t i = 1; i < p.slots.size(); ++i)
    {
        Slot& s = p.slots[i];
        if (s.core && !s.core->alive)
        {
            s.core.reset();
            ++s.generation;
            p.free.push_back(i);
        }
    }
    // Done in the same pass as the freeing: a stale index would otherwise be listed twice once
    // Create reuses the slot. Tweens that have joined a sequence leave the list here too.
    std::erase_if(p.order, [&](uint32_t i) { return !p.slots[i].core || p.slots[i].core->inSequence; });
}

// Marks the whole tree without raising OnKill. A sequence and its children die together, so Sweep
// frees them in one pass and no live sequence is left pointing at a freed child.
void KillSilently(TweenCore& core)
{
    core.alive = false;
    for (TweenCore::Entry& e : core.entries)
        if (e.child)
            KillSilently(*e.child);
}

// The object a tween target stands for: a transform and a rect transform are one to the game.
bool Matches(const Object* tweenTarget, const Object& target)
{
    if (!tweenTarget)
        return false;
    if (tweenTarget == &target)
        return true;
    // A game object matches tweens on any of its components. Two different components match only
    // when both place the same object; a target that is no component matches only itself.
    const auto* component = dynamic_cast<const Component*>(tweenTarget);
    if (!component)
        return false;
    if (const auto* object = dynamic_cast<const GameObject*>(&target))
        return &component->GetGameObject() == object;
    const auto* other = dynamic_cast<const Component*>(&target);
    return other && component->PlacesObject() && other->PlacesObject() &&
           &component->GetGameObject() == &other->GetGameObject();
}

}  // namespace

void TweenManager::Install()
{
    Pool& p = Data();
    // A hook from before a Runtime::Shutdown is gone; one from an earlier Install stays but does nothing.
    const int generation = ++p.hookGeneration;
    Runtime::AddHook(FramePhase::EarlyUpdate,
                     [generation]
                     {
                         // Two working hooks would call Update twice a frame and run tweens at
                         // double speed.
                         if (Data().hookGeneration == generation)
                             TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
                     });
}

void TweenManager::Reset()
{
    Pool& p = Data();
    for (Slot& s : p.slots)
        if (s.core)
            KillSilently(*s.core);
    // During an update the sweep is left to Update, which still holds pointers to the cores.
    if (!p.updating)
        Sweep();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    Pool& p = Data();
    // A callback that calls Update must not advance the tweens a second time or sweep cores still
    // in use.
    if (p.updating)
        return;
    p.updating = true;
    const std::vector<uint32_t> order = p.order;  // tweens made during this pass wait for the next
    for (uint32_t index : order)
    {
        TweenCore* core = p.slots[index].core.get();
        if (!core || !core->alive || core->inSequence)
            continue;
        // Tested before the pause, so a paused tween also dies with its target.
        if (core->hasTarget && !core->target)
        {
            KillSilently(*core);  // its target is gone
            continue;
        }
        if (core->paused || core->complete)
            continue;
        core->elapsed += core->unscaled ? unscaledDelta : scaledDelta;
        // Negative during the delay, when RunTo does nothing: with a delay of 0.5, an elapsed time
        // of 0.3 gives -0.2, and 0.6 starts the tween at 0.1.
        core->RunTo(core->elapsed - core->delay);
        if (core->alive && core->complete && core->autoKill)
            Kill(*core);
    }
    p.updating = false;
    Sweep();
}

int TweenManager::KillAll(const Object& target, bool complete)
{
    Pool& p = Data();
    int count = 0;
    // Works on a copy, because callbacks raised here may create tweens and grow the list. Skipping
    // dead cores covers those killed by an earlier callback.
    for (uint32_t index : std::vector<uint32_t>(p.order))
    {
        TweenCore* core = p.slots[index].core.get();
        if (!core || !core->alive || core->inSequence || !core->hasTarget ||
            !Matches(core->target.Get(), target))
            continue;
        if (complete)
            core->GotoEnd(true);
        Kill(*core);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete)
{
    Pool& p = Data();
    int count = 0;
    for (uint32_t index : std::vector<uint32_t>(p.order))
    {
        TweenCore* core = p.slots[index].core.get();
        if (!core || !core->alive || core->inSequence)
            continue;
        if (complete)
            core->GotoEnd(true);
        Kill(*core);
        ++count;
    }
    return count;
}

// A tween still in its delay counts; a paused or completed one does not.
bool TweenManager::IsTweening(const Object& target)
{
    Pool& p = Data();
    for (uint32_t index : p.order)
    {
        const TweenCore* core = p.slots[index].core.get();
        if (core && core->alive && !core->inSequence && core->hasTarget && !core->complete && !core->paused &&
            Matches(core->target.Get(), target))
            return true;
    }
    return false;
}

// Counts a sequence as one, and includes paused tweens and completed ones kept by
// SetAutoKill(false).
int TweenManager::ActiveCount()
{
    Pool& p = Data();
    int count = 0;
    for (uint32_t index : p.order)
        if (p.slots[index].core && p.slots[index].core->alive && !p.slots[index].core->inSequence)
            ++count;
    return count;
}

Tween TweenManager::Create(std::unique_ptr<TweenCore> core)
{
    Pool& p = Data();
    uint32_t index;
    // Reuses a freed slot first. The first tween gets index 1 and generation 1; after it is swept,
    // the slot's next tween gets generation 2, so the old handle no longer matches.
    if (!p.free.empty())
    {
        index = p.free.back();
        p.free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    p.slots[index].core = std::move(core);
    p.order.push_back(index);
    return Tween(index, p.slots[index].generation);
}

TweenCore* TweenManager::Find(uint32_t index, uint32_t generation)
{
    Pool& p = Data();
    if (index == 0 || index >= p.slots.size() || p.slots[index].generation != generation)
        return nullptr;
    TweenCore* core = p.slots[index].core.get();
    // A killed core stays in its slot until the next sweep, so it is hidden here by its alive
    // flag.
    return core && core->alive ? core : nullptr;
}

void TweenManager::Kill(TweenCore& core)
{
    if (!core.alive)
        return;
    // Marked dead before OnKill, so the callback already sees an inactive handle and cannot kill
    // the tween again. Children get no OnKill of their own.
    KillSilently(core);
    core.Invoke(core.onKill, "OnKill");
}

}  // namespace engine
