// RoutineRunner: the IRoutineRunner component on the SDK root object; its routines end with that object.
#pragma once

#include "engine/core/Component.h"
#include "sdk/core/device/IRoutineRunner.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class RoutineRunner : public engine::Component, public IRoutineRunner
{
public:
    static void Reflect(engine::TypeBuilder<RoutineRunner>& t);
    engine::RoutineHandle Run(engine::Routine routine) override;
    engine::RoutineHandle Run(float delay, std::function<void()> action) override;
    void Stop(engine::RoutineHandle& handle) override;
};

}  // namespace tarvel
