#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace game
{

void Popup::Reflect(engine::TypeBuilder<Popup>& t)
{
    t.Name("game::Popup").Base<engine::Component>();
    t.Field("onEnablePopup", &Popup::onEnablePopup);
    t.Field("onDisablePopup", &Popup::onDisablePopup);
    t.Method("Open", static_cast<void (Popup::*)()>(&Popup::Open));
    t.Method("Close", static_cast<void (Popup::*)()>(&Popup::Close));
}

void Popup::Open()
{
    if (animating_ || opened_)
        return;
    GetGameObject().SetActive(true);
    Play(true);
}

void Popup::Open(std::function<void()> callback)
{
    if (animating_)
        return;
    if (opened_)
    {
        if (callback)
            callback();
        return;
    }
    pendingCallback_ = std::move(callback);
    Open();
}

void Popup::Close()
{
    if (!opened_ || animating_)
        return;
    Play(false);
}

void Popup::Close(std::function<void()> callback)
{
    if (animating_)
        return;
    if (!opened_)
    {
        if (callback)
            callback();
        return;
    }
    pendingCallback_ = std::move(callback);
    Play(false);
}

void Popup::Play(bool opening)
{
    animating_ = true;
    if (!opening)
        onDisablePopup.Invoke();
    // Instant for now: the end of the animation follows at once.
    if (opening)
        onEnablePopup.Invoke();
    else
        GetGameObject().SetActive(false);
    opened_ = opening;
    animating_ = false;
    std::function<void()> callback = std::move(pendingCallback_);
    pendingCallback_ = nullptr;
    if (callback)
        callback();
}

}  // namespace game
