/*
 * Keeps one remote event control in a function-local static that the component's instances share.
 * OnCreate makes it at once when the SDK is already initialised and otherwise leaves that to a
 * listener; the null test in Create makes a repeated call harmless.
 */
#include "game/remotes/RemoteEventControlComponent.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/RemoteEventControl.h"

namespace game
{

namespace
{
std::shared_ptr<tarvel::RemoteEventControl>& Kept()
{
    static std::shared_ptr<tarvel::RemoteEventControl> control;
    return control;
}
}  // namespace

void RemoteEventControlComponent::Reflect(engine::TypeBuilder<RemoteEventControlComponent>& t)
{
    t.Name("game::RemoteEventControlComponent").Base<engine::Component>();
}

std::shared_ptr<tarvel::RemoteEventControl> RemoteEventControlComponent::Control()
{
    return Kept();
}

void RemoteEventControlComponent::ResetControl()
{
    Kept().reset();
}

void RemoteEventControlComponent::Create()
{
    if (!Kept())
        Kept() = std::make_shared<tarvel::RemoteEventControl>(tarvel::Tarvel::ServiceLocator());
}

void RemoteEventControlComponent::OnCreate()
{
    if (tarvel::Tarvel::IsInitialized())
        Create();
    else
        initializedHandler_ = tarvel::Tarvel::OnInitialized().Add([] { Create(); });
}

void RemoteEventControlComponent::OnDestroy()
{
    // A component destroyed before initialisation takes its listener with it; a control already
    // made stays in the static.
    tarvel::Tarvel::OnInitialized().Remove(initializedHandler_);
}

}  // namespace game
