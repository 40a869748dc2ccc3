/*
 * Builds one card per skin from a template and keeps the highlight, the name and the action button
 * in step with the skin manager. A tapped card changes the manager's preview, whose event comes
 * back here and runs RefreshAll; the action button acts on that previewed skin, not on a card. The
 * affordability mark is refreshed separately, when rubies change or a skin is equipped. OnStart
 * needs the manager and its skin list ready, since cards are spawned only there.
 */
#include "game/skins/SkinShopUI.h"

#include <string>

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/currency/RubyManager.h"
#include "game/skins/SkinCard.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinManager.h"

namespace game
{

void SkinShopUI::Reflect(engine::TypeBuilder<SkinShopUI>& t)
{
    using C = SkinShopUI;
    t.Name("game::SkinShopUI").Base<engine::Component>();
    t.Field("cardTemplate", &C::cardTemplate);
    t.Field("cardContainer", &C::cardContainer);
    t.Field("actionButton", &C::actionButton);
    t.Field("actionButtonText", &C::actionButtonText);
    t.Field("actionButtonImage", &C::actionButtonImage).Tooltip("takes the state colour when set");
    t.Field("skinNameText", &C::skinNameText);
    t.Field("selectedText", &C::selectedText);
    t.Field("selectText", &C::selectText);
    t.Field("priceFormat", &C::priceFormat);
    t.Field("openShopButton", &C::openShopButton);
    t.Field("canAffordIndicator", &C::canAffordIndicator);
    t.Field("shopPanel", &C::shopPanel);
    t.Field("selectedColor", &C::selectedColor);
    t.Field("selectColor", &C::selectColor);
    t.Field("buyColor", &C::buyColor);
    t.Field("lockedColor", &C::lockedColor);
    t.Method("OpenShop", &C::OpenShop);
    t.Method("OnActionClick", &C::OnActionClick);
}

void SkinShopUI::OnStart()
{
    manager_ = SkinManager::Instance;
    rubies_ = RubyManager::Instance;
    SkinManager* manager = manager_.Get();
    engine::GameObject* prototype = cardTemplate.Get();
    if (manager && prototype && cardContainer)
        for (int id = 0; id < manager->SkinCount(); ++id)
        {
            engine::GameObject* copy = engine::GameObject::Instantiate(*prototype, cardContainer.Get());
            SkinCard* card = copy ? copy->GetComponent<SkinCard>() : nullptr;
            if (!card)
                continue;
            copy->SetActive(true);                       // the template itself is usually kept hidden
            copy->SetName("Card" + std::to_string(id));  // found by skin id
            card->Init(id, manager->GetData(id));
            // Keeps the index equal to the skin id even when a copy was skipped. If copy 1 has no
            // SkinCard, id 2 grows the list to three entries, slot 1 stays empty and GetCard(1)
            // returns null.
            if (cards_.size() <= static_cast<size_t>(id))
                cards_.resize(static_cast<size_t>(id) + 1);
            cards_[static_cast<size_t>(id)] = card;
        }
    if (engine::Button* action = actionButton.Get())
    {
        actionHook_ = action->onClick.AddListener([this] { OnActionClick(); });
        // Remembered so that OnDestroy unhooks this very button, even if the public field has been
        // changed since.
        wiredAction_ = action;
    }
    if (engine::Button* open = openShopButton.Get())
    {
        openHook_ = open->onClick.AddListener([this] { OpenShop(); });
        wiredOpen_ = open;
    }
    if (manager)
    {
        previewHook_ = manager->OnPreviewChanged.Add([this](int) { RefreshAll(); });
        equipHook_ = manager->OnSkinEquipped.Add(
            [this]
            {
                RefreshAll();
                // TryBuy reaches this event after writing ownership, so the skin just bought no
                // longer counts as one that could be bought.
                RefreshIndicator();
            });
    }
    if (RubyManager* wallet = rubies_.Get())
        rubyHook_ = wallet->OnRubiesChanged.Add([this](int) { RefreshIndicator(); });
    // Draws the current values once, because a preview or ruby change raised before these hooks
    // existed was not heard.
    RefreshAll();
    RefreshIndicator();
}

// The handlers capture this, so they must be removed before the panel goes away. The references
// saved in OnStart are used, which keeps each listener id paired with the object that issued it.
void SkinShopUI::OnDestroy()
{
    if (engine::Button* action = wiredAction_.Get())
        action->onClick.RemoveListener(actionHook_);
    if (engine::Button* open = wiredOpen_.Get())
        open->onClick.RemoveListener(openHook_);
    if (SkinManager* manager = manager_.Get())
    {
        manager->OnPreviewChanged.Remove(previewHook_);
        manager->OnSkinEquipped.Remove(equipHook_);
    }
    if (RubyManager* wallet = rubies_.Get())
        wallet->OnRubiesChanged.Remove(rubyHook_);
}

SkinCard* SkinShopUI::GetCard(int id) const
{
    return id >= 0 && static_cast<size_t>(id) < cards_.size() ? cards_[static_cast<size_t>(id)].Get()
                                                              : nullptr;
}

void SkinShopUI::RefreshAll()
{
    SkinManager* manager = SkinManager::Instance.Get();
    // Without a manager, -1 matches no card: every frame is switched off and the name is cleared.
    const int preview = manager ? manager->PreviewId() : -1;
    for (size_t id = 0; id < cards_.size(); ++id)
        if (SkinCard* card = cards_[id].Get())
            card->SetHighlighted(static_cast<int>(id) == preview);
    if (engine::Text* name = skinNameText.Get())
    {
        std::shared_ptr<SkinData> data = manager ? manager->GetData(preview) : nullptr;
        name->SetText(data ? data->displayName : std::string());
    }
    if (manager)
        RefreshActionButton(*manager);
}

// Draws the button for the previewed skin's state. Without both the button and its label nothing
// is changed, not even the image colour.
void SkinShopUI::RefreshActionButton(SkinManager& manager)
{
    engine::Button* button = actionButton.Get();
    engine::Text* label = actionButtonText.Get();
    if (!button || !label)
        return;
    const int id = manager.PreviewId();
    // The Selected case keeps this colour; the other two replace it.
    engine::Color colour = selectedColor;
    switch (manager.GetState(id))
    {
        case SkinState::Selected:
            label->SetText(selectedText);
            button->SetInteractable(false);
            break;
        case SkinState::Owned:
            label->SetText(selectText);
            button->SetInteractable(true);
            colour = selectColor;
            break;
        case SkinState::Locked:
        {
            std::shared_ptr<SkinData> data = manager.GetData(id);
            const int price = data ? data->price : 0;
            RubyManager* wallet = RubyManager::Instance.Get();
            // The exact price is enough: with a price of 500, 500 rubies enable the button and 499
            // do not. Without a wallet the button stays disabled.
            const bool affordable = wallet && wallet->Rubies() >= price;
            label->SetText(engine::TextFormat::Format(priceFormat, price));
            button->SetInteractable(affordable);
            colour = affordable ? buyColor : lockedColor;
            break;
        }
    }
    if (engine::Image* image = actionButtonImage.Get())
        image->SetColor(colour);
}

void SkinShopUI::RefreshIndicator()
{
    engine::GameObject* indicator = canAffordIndicator.Get();
    if (!indicator)
        return;
    SkinManager* manager = SkinManager::Instance.Get();
    RubyManager* wallet = RubyManager::Instance.Get();
    bool any = false;
    if (manager && wallet)
        for (int id = 0; id < manager->SkinCount() && !any; ++id)
        {
            std::shared_ptr<SkinData> data = manager->GetData(id);
            // Owned skins are left out, so the mark means that something new can be bought. The
            // loop ends at the first match.
            any = !manager->IsOwned(id) && data && data->price <= wallet->Rubies();
        }
    indicator->SetActive(any);
}

void SkinShopUI::OpenShop()
{
    if (engine::GameObject* panel = shopPanel.Get())
        panel->SetActive(true);
    // The cards were spawned while the panel was hidden: place them before the first tap lands.
    if (engine::Transform* container = cardContainer.Get())
        if (auto* rect = container->GetGameObject().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Brings the highlight, name and button up to date with whatever changed while the panel was
    // closed.
    RefreshAll();
}

void SkinShopUI::OnActionClick()
{
    SkinManager* manager = SkinManager::Instance.Get();
    if (!manager)
        return;
    const int id = manager->PreviewId();
    // The button is disabled for the worn skin, but this method can also be called directly, so
    // the case is tested again and does not equip the skin a second time.
    if (id != manager->SelectedId())
    {
        if (manager->IsOwned(id))
            manager->SelectSkin(id);
        else
            manager->TryBuy(id);
    }
    // Needed when TryBuy returns false: no equip event is raised then, and the button would keep
    // its old look.
    RefreshAll();
}

}  // namespace game
