// IRoutineRunner: runs the SDK's timed routines on its root object.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace tarvel
{

class IRoutineRunner
{
public:
    virtual ~IRoutineRunner() = default;
    virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
    // Calls action after delay seconds of real (unscaled) time.
    virtual engine::RoutineHandle Run(float delay, std::function<void()> action) = 0;
    virtual void Stop(engine::RoutineHandle& handle) = 0;  // an empty handle is ignored
};

}  // namespace tarvel
