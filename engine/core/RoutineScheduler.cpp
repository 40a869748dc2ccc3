/*
 * Keeps a record for each started routine and resumes it when its wait is over. Start runs the
 * routine at once up to its first wait; that wait calls Suspend, which fills in the current record
 * and queues its id in one of three lists. The frame loop's Run calls go through those lists and
 * resume the ids that are due. The lists hold ids, not pointers, so an id whose record Finish has
 * removed is skipped.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Time.h"

namespace engine
{

namespace
{
// Float frame deltas summed in double land a hair short of a round target; this keeps "1 s" at 120 frames.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler& RoutineScheduler::Instance()
{
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) const
{
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.get();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    GameObject* object = &owner.GetGameObject();
    if (owner.IsPendingDestroy() || object->IsPendingDestroy())
        return {};  // the routine's frame goes with the Routine value
    if (!object->ActiveInHierarchy())
    {
        Log::Error("StartRoutine: " + std::string(owner.TypeName()) + " on '" + object->Name() +
                   "' is inactive; the routine was not started");
        return {};
    }
    auto record = std::make_unique<Record>();
    // Ids start at 1, because RoutineHandle treats 0 as empty.
    record->id = ++nextId_;
    record->owner = &owner;
    record->ownerId = owner.Id();
    record->root = routine.Release();
    record->root.promise().routineId = record->id;
    record->resumeAt = record->root;
    // The reference outlives the move and later rehashing, since the map holds the record through
    // a unique_ptr.
    Record& r = *record;
    records_.emplace(r.id, std::move(record));
    ++owner.routineCount_;
    // Copied now because Resume may finish the routine and free the record.
    const uint64_t id = r.id;
    Resume(r);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(Record& record)
{
    // A running routine may start another, whose Resume nests in this one, so the outer record is
    // put back afterwards.
    Record* previous = current_;
    current_ = &record;
    record.running = true;
    // The old wait is cleared before resuming, as the routine may reach its next wait and set
    // these fields again through Suspend.
    record.wait = Wait::None;
    record.predicate = nullptr;
    record.resumeAt.resume();  // exceptions end in promise_type::unhandled_exception
    record.running = false;
    current_ = previous;
    // A stop or failure noted during the run takes effect here, once the frame is suspended and
    // may be destroyed.
    if (record.root.done() || record.stopRequested || record.failed)
        Finish(record.id);
}

void RoutineScheduler::Finish(uint64_t id)
{
    auto it = records_.find(id);
    if (it == records_.end())
        return;
    // The record leaves the map before its frame is destroyed, so a local's destructor that stops
    // this id finds nothing to finish twice.
    std::unique_ptr<Record> record = std::move(it->second);
    records_.erase(it);
    if (ObjectTable::Instance().Stored(record->ownerId))
        --record->owner->routineCount_;
    // Destroying the frame runs the destructors of the routine's locals, nested routines included.
    record->root.destroy();
}

void RoutineScheduler::Stop(uint64_t id)
{
    Record* record = Find(id);
    if (!record)
        return;
    // A coroutine frame must not be destroyed while it executes, so the request waits for Resume.
    if (record->running)
        record->stopRequested = true;
    else
        Finish(id);
}

void RoutineScheduler::StopOwned(Component& owner, uint64_t id)
{
    Record* record = Find(id);
    if (record && record->owner == &owner)
        Stop(id);
}

void RoutineScheduler::StopAll(Component& owner)
{
    if (owner.routineCount_ == 0)
        return;
    // Ids are gathered first because Stop can erase from records_, which would invalidate this
    // loop's iterator.
    std::vector<uint64_t> ids;
    for (const auto& [id, record] : records_)
        if (record->owner == &owner)
            ids.push_back(id);
    // Ids grow with each start, so sorting stops the routines in start order instead of the map's
    // unspecified order.
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids)
        Stop(id);
}

bool RoutineScheduler::IsRunning(uint64_t id) const
{
    const Record* record = Find(id);
    // A routine asked to stop already counts as ended, even while it still executes up to its next
    // wait.
    return record && !record->stopRequested && !record->failed;
}

void RoutineScheduler::Suspend(Wait wait, std::coroutine_handle<> resumeAt, double seconds,
                               std::function<bool()> predicate)
{
    Record* record = current_;
    if (!record)
    {
        Log::Error(
            "A routine wait was awaited outside a routine started with StartRoutine; it never resumes");
        return;
    }
    record->resumeAt = resumeAt;
    record->wait = wait;
    record->frame = Time::FrameCount();
    record->step = simulations_;
    record->predicate = std::move(predicate);
    switch (wait)
    {
        case Wait::Seconds:
            // A wait of 2 seconds begun at clock 10 is due at 12.
            record->due = Time::ScaledClock() + seconds;
            frameWaits_.push_back(record->id);
            break;
        case Wait::RealSeconds:
            record->due = Time::UnscaledClock() + seconds;
            frameWaits_.push_back(record->id);
            break;
        case Wait::Frame:
        case Wait::Until:
        case Wait::While:
            frameWaits_.push_back(record->id);
            break;
        case Wait::PhysicsStep:
            physicsWaits_.push_back(record->id);
            break;
        case Wait::EndOfFrame:
            endOfFrameWaits_.push_back(record->id);
            break;
        case Wait::None:
            break;
    }
}

void RoutineScheduler::Fail()
{
    if (!current_)
        return;
    current_->failed = true;
    if (ObjectTable::Instance().Stored(current_->ownerId))
        ComponentCallbacks::LogFailure(*current_->owner, "a routine");
    else
        Log::Error("A routine threw after its owner was destroyed");
}

bool RoutineScheduler::CurrentFailed() const
{
    return current_ && (current_->failed || current_->stopRequested);
}

// Tests each id queued before the pass once: due ones resume, the others are kept. Records are
// looked up anew per id because a resumed routine may stop others in the batch.
template <class Due>
void RoutineScheduler::RunList(std::vector<uint64_t>& list, Due&& due)
{
    if (list.empty())
        return;
    std::vector<uint64_t> batch;
    batch.swap(list);  // waits begun while this pass runs go to the next pass
    std::vector<uint64_t> keep;
    for (uint64_t id : batch)
    {
        Record* record = Find(id);
        if (!record || record->running)
            continue;
        bool ready = false;
        try
        {
            ready = due(*record);
        }
        catch (...)
        {
            ComponentCallbacks::LogFailure(*record->owner, "a routine's wait condition");
            // A condition that throws ends only its own routine; the pass goes on with the next
            // id.
            Finish(id);
            continue;
        }
        if (ready)
            Resume(*record);
        else
            keep.push_back(id);
    }
    // Ids still waiting go ahead of those queued during the pass, so older waits keep their place.
    keep.insert(keep.end(), list.begin(), list.end());
    list.swap(keep);
}

void RoutineScheduler::RunFrameWaits()
{
    const uint64_t frame = Time::FrameCount();
    const double scaled = Time::ScaledClock();
    const double unscaled = Time::UnscaledClock();
    RunList(frameWaits_,
            [&](Record& r)
            {
                if (r.frame >= frame)
                    return false;  // begun in this frame: the earliest resume is the next one
                switch (r.wait)
                {
                    case Wait::Frame:
                        return true;
                    case Wait::Seconds:
                        // With due at 12, a clock of 11.9999995 already passes.
                        return scaled + kTimeTolerance >= r.due;
                    case Wait::RealSeconds:
                        return unscaled + kTimeTolerance >= r.due;
                    case Wait::Until:
                        return r.predicate();
                    case Wait::While:
                        return !r.predicate();
                    default:
                        return false;
                }
            });
}

void RoutineScheduler::RunPhysicsWaits()
{
    // A wait begun after 5 simulations have started is released once the count reaches 6, so the
    // step already under way does not release it.
    RunList(physicsWaits_, [&](Record& r) { return r.step < simulations_; });
}

void RoutineScheduler::RunEndOfFrameWaits()
{
    RunList(endOfFrameWaits_, [](Record&) { return true; });
}

void RoutineScheduler::Clear()
{
    // Finish runs destructors that may change the map, so each turn takes a fresh begin().
    while (!records_.empty())
        Finish(records_.begin()->first);
    frameWaits_.clear();
    physicsWaits_.clear();
    endOfFrameWaits_.clear();
    // nextId_ is not reset, so a handle kept from before cannot match a routine started later.
    current_ = nullptr;
    simulations_ = 0;
}

}  // namespace engine
