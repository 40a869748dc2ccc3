// RemoteEventControlComponent: starts the SDK's remote event-filter control once the SDK is initialised.
// The control is made once per process: a reloaded game scene finds it and adds no second one.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{
class RemoteEventControl;
}

namespace game
{

class RemoteEventControlComponent : public engine::Component
{
public:
    // The process's control; null until the SDK has started.
    static std::shared_ptr<tarvel::RemoteEventControl> Control();
    // Tests only: forgets the control.
    static void ResetControl();

    static void Reflect(engine::TypeBuilder<RemoteEventControlComponent>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Create();

    engine::ListenerId initializedHandler_ = 0;
};

}  // namespace game
