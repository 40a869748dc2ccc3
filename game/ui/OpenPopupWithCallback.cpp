/*
 * Forwards Open and Close to the wired popup and hands it a lambda that raises the matching event
 * when the popup calls back.
 */
#include "game/ui/OpenPopupWithCallback.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/Popup.h"

namespace game
{

void OpenPopupWithCallback::Reflect(engine::TypeBuilder<OpenPopupWithCallback>& t)
{
    t.Name("game::OpenPopupWithCallback").Base<engine::Component>();
    t.Field("popup", &OpenPopupWithCallback::popup);
    t.Field("openCallback", &OpenPopupWithCallback::openCallback);
    t.Field("closeCallback", &OpenPopupWithCallback::closeCallback).Tooltip("once the popup is closed");
    t.Method("Open", &OpenPopupWithCallback::Open);
    t.Method("Close", &OpenPopupWithCallback::Close);
}

void OpenPopupWithCallback::Open()
{
    // Without a popup no event is raised. A request made during an animation is dropped together
    // with its lambda, so openCallback stays silent then too.
    if (Popup* target = popup.Get())
        target->Open([this] { openCallback.Invoke(); });
}

void OpenPopupWithCallback::Close()
{
    if (Popup* target = popup.Get())
        target->Close([this] { closeCallback.Invoke(); });
}

}  // namespace game
