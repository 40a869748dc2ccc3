/*
 * Fills in the currency-specific hooks of Wallet for diamonds and keeps one shared Instance.
 * Adding and spending go through the Wallet balance functions, which read the stored balance, save
 * the new one, raise OnDiamondsChanged and then refresh the labels supplied here. The pickup
 * variants add the popup, sound and effect after the balance has changed.
 */
#include "game/currency/DiamondManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

namespace game
{

void DiamondManager::Reflect(engine::TypeBuilder<DiamondManager>& t)
{
    t.Name("game::DiamondManager").Base<Wallet>();
    t.Field("startDiamonds", &DiamondManager::startDiamonds).Tooltip("balance when none is stored");
    t.Field("diamondsText", &DiamondManager::diamondsText);
    t.Field("diamondsTextLegacy", &DiamondManager::diamondsTextLegacy).Tooltip("second counter (optional)");
    t.Field("shopPopup", &DiamondManager::shopPopup);
    t.Method("AddDiamonds", &DiamondManager::AddDiamonds);
    t.Method("ResetDiamonds", &DiamondManager::ResetDiamonds);
    t.Method("ShowStore", &DiamondManager::ShowStore);
    t.Method("UpdateUI", &DiamondManager::UpdateUI);
    t.Command("Reset Diamonds", &DiamondManager::ResetDiamonds);
    t.Command("Add 10 Diamonds", &DiamondManager::AddDebugDiamonds);
}

// The texts are static because the caller gets a reference that must outlive this call. Wallet
// fills {0} with the amount and {1} with the balance, so adding 10 to 50 logs 10 and 60.
const Wallet::Texts& DiamondManager::LogTexts() const
{
    static const Texts texts{"+ {0} алмазов. Всего: {1}", "- {0} алмазов. Осталось: {1}",
                             "Не хватает алмазов! Нужно: {0}, есть: {1}"};
    return texts;
}

// May return null when no label is set; Wallet::UpdateUI then skips this counter.
engine::Text* DiamondManager::CounterLabel() const
{
    return diamondsText.Get();
}

engine::Text* DiamondManager::CounterLabelLegacy() const
{
    return diamondsTextLegacy.Get();
}

void DiamondManager::OnCreate()
{
    // A second wallet destroys its whole game object and returns before touching Instance, so the
    // first one stays current.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void DiamondManager::OnDestroy()
{
    Wallet::OnDestroy();
}

void DiamondManager::AddDiamonds(int amount)
{
    AddToBalance(amount);
}

void DiamondManager::AddDiamondsWithPopup(int amount, const engine::Vector3& position)
{
    // The balance is saved before the feedback starts, so the popup, sound and effect play over an
    // already credited wallet.
    AddDiamonds(amount);
    ShowPickupPopup(amount);
    PlayPickupSound();
    PlayPickupEffect(position);
}

void DiamondManager::AddDiamondsWithPopup(int amount)
{
    AddDiamonds(amount);
    ShowPickupPopup(amount);
    PlayPickupSound();
}

// Returns false and leaves the balance alone when it is too low; an amount of 0 or less returns
// true and costs nothing.
bool DiamondManager::SpendDiamonds(int amount)
{
    return SpendFromBalance(amount);
}

void DiamondManager::ShowStore()
{
    if (Popup* popup = shopPopup.Get())
        popup->Open();
}

}  // namespace game
