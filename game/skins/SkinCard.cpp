/*
 * Shows one skin's icon and selection frame on a tile and turns a tap into a preview request. Init
 * stores the id that the tap handler later passes to SkinManager::PreviewSkin. A tap does not
 * touch the frame here: the highlight is set from outside through SetHighlighted.
 */
#include "game/skins/SkinCard.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinManager.h"

namespace game
{

void SkinCard::Reflect(engine::TypeBuilder<SkinCard>& t)
{
    t.Name("game::SkinCard").Base<engine::Component>();
    t.Field("iconImage", &SkinCard::iconImage);
    t.Field("selectedFrame", &SkinCard::selectedFrame);
    t.Field("button", &SkinCard::button);
}

void SkinCard::Init(int id, const std::shared_ptr<SkinData>& data)
{
    skinId_ = id;
    if (engine::Image* icon = iconImage.Get(); icon && data && data->icon)
        icon->sprite = data->icon;
    // Init may run again on the same card: never leave two previews hooked.
    if (engine::Button* old = wiredButton_.Get())
        old->onClick.RemoveListener(clickHook_);
    // Keeps the button that was really hooked, since the public button field may point elsewhere
    // by the time the next Init or OnDestroy removes the listener.
    wiredButton_ = button;
    if (engine::Button* tap = button.Get())
        clickHook_ = tap->onClick.AddListener(
            [this]
            {
                if (SkinManager* manager = SkinManager::Instance.Get())
                    manager->PreviewSkin(skinId_);
            });
}

void SkinCard::SetHighlighted(bool highlighted)
{
    if (engine::GameObject* frame = selectedFrame.Get())
        frame->SetActive(highlighted);
}

void SkinCard::OnDestroy()
{
    if (engine::Button* tap = wiredButton_.Get())
        tap->onClick.RemoveListener(clickHook_);
}

}  // namespace game
