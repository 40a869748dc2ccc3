/*
 * Answers whether a handle's routine still runs by asking the scheduler.
 */
#include "engine/core/RoutineHandle.h"

#include "engine/core/RoutineScheduler.h"

namespace engine
{

bool RoutineHandle::IsRunning() const
{
    return id_ != 0 && RoutineScheduler::Instance().IsRunning(id_);
}

}  // namespace engine
