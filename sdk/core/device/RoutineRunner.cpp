/*
 * Starts routines on this component itself; a delayed action is first wrapped in a routine by
 * RoutineUtility.
 */
#include "sdk/core/device/RoutineRunner.h"

#include "engine/reflect/TypeRegistry.h"

#include "sdk/core/device/RoutineUtility.h"

namespace tarvel
{

engine::RoutineHandle RoutineRunner::Run(engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

engine::RoutineHandle RoutineRunner::Run(float delay, std::function<void()> action)
{
    return RoutineUtility::StartRoutineWithDelay(*this, delay, std::move(action));
}

void RoutineRunner::Stop(engine::RoutineHandle& handle)
{
    // An empty handle is ignored, so callers may stop without checking whether anything was
    // started.
    if (!handle)
        return;
    StopRoutine(handle);
}

void RoutineRunner::Reflect(engine::TypeBuilder<RoutineRunner>& t)
{
    t.Name("tarvel::RoutineRunner").Base<engine::Component>();
}

}  // namespace tarvel
