// RoutineScheduler: owns the running timed routines and resumes each in the frame phase it waits for.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine
{

class Component;

class RoutineScheduler
{
public:
    enum class Wait
    {
        None,
        Frame,
        Seconds,
        RealSeconds,
        Until,
        While,
        PhysicsStep,
        EndOfFrame,
    };

    static RoutineScheduler& Instance();

    RoutineHandle Start(Component& owner, Routine routine);
    // Stopping destroys the coroutine frame, so the routine's locals (finalisers) run. A routine that
    // is executing right now is stopped when it next waits.
    void Stop(uint64_t id);
    void StopOwned(Component& owner, uint64_t id);  // only when owner started it
    void StopAll(Component& owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const { return records_.size(); }

    // Called by the waits from inside a routine.
    void Suspend(Wait wait, std::coroutine_handle<> resumeAt, double seconds = 0,
                 std::function<bool()> predicate = {});
    void Fail();  // the running routine threw: log it, end it
    bool CurrentFailed() const;

    void RunFrameWaits();
    void NoteSimulationStarted() { ++simulations_; }
    void RunPhysicsWaits();
    void RunEndOfFrameWaits();

    void Clear();  // ends every routine (Shutdown)

private:
    struct Record
    {
        uint64_t id = 0;
        Component* owner = nullptr;
        ObjectId ownerId;  // the owner's memory may already be gone in edit mode
        Routine::Handle root;
        std::coroutine_handle<> resumeAt;
        Wait wait = Wait::None;
        double due = 0;
        uint64_t frame = 0;  // frame count when the wait began
        uint64_t step = 0;   // simulations begun when the wait began
        std::function<bool()> predicate;
        bool running = false;
        bool stopRequested = false;
        bool failed = false;
    };
    void Resume(Record& record);
    void Finish(uint64_t id);
    Record* Find(uint64_t id) const;
    template <class Due>
    void RunList(std::vector<uint64_t>& list, Due&& due);

    std::unordered_map<uint64_t, std::unique_ptr<Record>> records_;
    std::vector<uint64_t> frameWaits_;
    std::vector<uint64_t> physicsWaits_;
    std::vector<uint64_t> endOfFrameWaits_;
    Record* current_ = nullptr;
    uint64_t nextId_ = 0;
    uint64_t simulations_ = 0;
};

}  // namespace engine
