/*
 * Adapts Wallet to rubies, giving it the key, start amount, log texts and labels, and publishes
 * the first created object through Instance. A change made here runs through Wallet, which saves
 * it and calls back into RaiseChanged before the labels refresh. The balance itself stays in the
 * settings store, not in this object.
 */
#include "game/currency/RubyManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game
{

void RubyManager::Reflect(engine::TypeBuilder<RubyManager>& t)
{
    t.Name("game::RubyManager").Base<Wallet>();
    t.Field("startRubies", &RubyManager::startRubies).Tooltip("balance when none is stored");
    t.Field("rubiesText", &RubyManager::rubiesText);
    t.Field("rubiesTextLegacy", &RubyManager::rubiesTextLegacy).Tooltip("second counter (optional)");
    t.Method("AddRubies", &RubyManager::AddRubies);
    t.Method("ResetRubies", &RubyManager::ResetRubies);
    t.Method("UpdateUI", &RubyManager::UpdateUI);
    t.Command("Reset Rubies", &RubyManager::ResetRubies);
    t.Command("Add 1000 Rubies", &RubyManager::AddDebugRubies);
}

// Built once and kept for the whole run, since a reference is returned. The order of the three
// strings must match Texts: added, spent, refused.
const Wallet::Texts& RubyManager::LogTexts() const
{
    static const Texts texts{"+ {0} рубинов. Всего: {1}", "- {0} рубинов. Осталось: {1}",
                             "Не хватает рубинов! Нужно: {0}, есть: {1}"};
    return texts;
}

engine::Text* RubyManager::CounterLabel() const
{
    return rubiesText.Get();
}

// Null means no second counter, which Wallet::UpdateUI accepts.
engine::Text* RubyManager::CounterLabelLegacy() const
{
    return rubiesTextLegacy.Get();
}

void RubyManager::OnCreate()
{
    // The test against this lets the current instance pass; a different one removes its game
    // object and must return before the assignment below.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void RubyManager::OnDestroy()
{
    Wallet::OnDestroy();
}

void RubyManager::AddRubies(int amount)
{
    AddToBalance(amount);
}

void RubyManager::AddRubiesWithPopup(int amount, const engine::Vector3& position)
{
    AddRubies(amount);
    ShowPickupPopup(amount);
    PlayPickupSound();
    PlayPickupEffect(position);
}

// For payouts with no place in the world, so PlayPickupEffect is left out.
void RubyManager::AddRubiesWithPopup(int amount)
{
    AddRubies(amount);
    ShowPickupPopup(amount);
    PlayPickupSound();
}

// With 300 rubies, a price of 300 succeeds and leaves 0, while 301 is refused and leaves 300.
bool RubyManager::SpendRubies(int amount)
{
    return SpendFromBalance(amount);
}

}  // namespace game
