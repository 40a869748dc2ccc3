/*
 * Passes the engine's trigger-enter callback on to a wired event, without filtering or telling
 * which collider came in.
 */
#include "game/ui/TriggerInvoker.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void TriggerInvoker::Reflect(engine::TypeBuilder<TriggerInvoker>& t)
{
    t.Name("game::TriggerInvoker").Base<engine::Component>();
    t.Field("onEnter", &TriggerInvoker::onEnter);
}

void TriggerInvoker::OnTriggerEnter(engine::Collider&)
{
    onEnter.Invoke();
}

}  // namespace game
