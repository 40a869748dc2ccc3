/*
 * Stores the engine's focus and pause callbacks as state and passes them on as events; the destroy
 * event tells subscribers such as AppState to let go.
 */
#include "sdk/core/device/EngineEventsDispatcher.h"

#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Runtime.h"

namespace tarvel
{

void EngineEventsDispatcher::OnCreate()
{
    isFocused_ = engine::Runtime::IsFocused();
}

void EngineEventsDispatcher::OnFocus(bool focused)
{
    // Stored before the event is raised, so handlers that query IsFocused see the new value.
    isFocused_ = focused;
    onFocus_.Invoke(focused);
}

void EngineEventsDispatcher::OnPause(bool paused)
{
    isPaused_ = paused;
    onPause_.Invoke(paused);
}

void EngineEventsDispatcher::OnDestroy()
{
    onDispatcherDestroy_.Invoke();
}

void EngineEventsDispatcher::Reflect(engine::TypeBuilder<EngineEventsDispatcher>& t)
{
    t.Name("tarvel::EngineEventsDispatcher").Base<engine::Component>();
}

}  // namespace tarvel
