// TriggerInvoker: raises its event when any collider enters its trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TriggerInvoker : public engine::Component
{
public:
    engine::WiredEvent<> onEnter;

    static void Reflect(engine::TypeBuilder<TriggerInvoker>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
