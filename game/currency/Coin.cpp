/*
 * Pays a level pickup out once and hides it, with one stored flag as the record that it was taken.
 * A trigger contact that passes the layer mask leads to Collect, which pays through the matching
 * manager, stores the flag and deactivates the object. OnCreate reads the same flag, so a
 * collected pickup stays hidden when its level loads again. The reset methods clear the flag first
 * and then activate the object.
 */
#include "game/currency/Coin.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/remotes/DiamondAB.h"

namespace game
{

void Coin::Reflect(engine::TypeBuilder<Coin>& t)
{
    t.Name("game::Coin").Base<engine::Component>();
    t.Field("currencyType", &Coin::currencyType);
    t.Field("coinAmount", &Coin::coinAmount).Tooltip("amount paid");
    t.Field("coinID", &Coin::coinID).Tooltip("unique per pickup; the flag is \"Coin_\" + coinID");
    t.Field("disableCollectedReset", &Coin::disableCollectedReset).Tooltip("the daily reset skips it");
    t.Field("pickupLayer", &Coin::pickupLayer).LayerMask().Tooltip("layers that collect it");
    t.Field("model", &Coin::model);
    t.Field("rotateSpeed", &Coin::rotateSpeed);
    t.Field("rotateAxis", &Coin::rotateAxis);
    t.Method("Collect", &Coin::Collect);
    t.Command("Reset Coin", &Coin::ResetCoin);
    t.Command("Reset All Coins", [](Coin&) { Coin::ResetAllCoins(); });
}

bool Coin::IsCollected() const
{
    // A key that was never stored reads 0, so a new pickup counts as not collected.
    return engine::SettingsStore::Current().GetInt(std::string(COIN_PREFIX) + coinID, 0) == 1;
}

void Coin::SetCollected(bool collected)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(std::string(COIN_PREFIX) + coinID, collected ? 1 : 0);
    store.Save();
}

void Coin::OnCreate()
{
    if (IsCollected())
        GetGameObject().SetActive(false);
}

void Coin::OnEnable()
{
    // Runs at every enable, so a reset that reactivates a diamond pickup while diamonds are off
    // ends with it hidden again, its flag cleared.
    if (currencyType == CurrencyType::Diamonds && !DiamondAB::DiamondsEnabled)
        GetGameObject().SetActive(false);
}

void Coin::OnUpdate()
{
    // Scaling by the frame time keeps the speed independent of the frame rate: 180 degrees/s over
    // 0.02 s turns the model 3.6 degrees.
    if (engine::Transform* spinning = model.Get())
        spinning->Rotate(rotateAxis, rotateSpeed * engine::Time::DeltaTime(), false);
}

void Coin::OnTriggerEnter(engine::Collider& other)
{
    const int layer = other.GetGameObject().Layer();
    // Tests the bit of the other object's layer: mask 8 accepts layer 3 alone, and -1 has all 32
    // bits set. The unsigned cast makes the shift fill with zeros; the layer must lie in 0..31.
    if ((static_cast<std::uint32_t>(pickupLayer) >> layer) & 1u)
        Collect();
}

void Coin::Collect()
{
    // The flag is the only guard when several car colliders touch the pickup in one step.
    if (IsCollected())
        return;
    const engine::Vector3 position = GetTransform().Position();
    switch (currencyType)
    {
        case CurrencyType::Coins:
            if (CoinManager::Instance && coinAmount > 0)
            {
                CoinManager::Instance->AddCoinsWithPopup(coinAmount, position);
                engine::Log::Info("Coin: Подобрано {0} монет! (ID: {1})", coinAmount, coinID);
            }
            // Progress counts pickups, not their value: a pickup worth 100 coins still adds 1.
            // Diamonds report none.
            MissionSystem::ReportProgress("CollectCoin", 1);
            break;
        case CurrencyType::Diamonds:
            if (DiamondManager::Instance && coinAmount > 0)
            {
                DiamondManager::Instance->AddDiamondsWithPopup(coinAmount, position);
                engine::Log::Info("Diamond: Подобрано {0} алмазов! (ID: {1})", coinAmount, coinID);
            }
            break;
        default:
            // Leaves before the flag is stored, so a pickup with an unknown currency stays active
            // and uncollected.
            throw std::out_of_range("currencyType");
    }
    if (VibrationManager::Instance)
        VibrationManager::Instance->PlayLight();
    SetCollected(true);
    GetGameObject().SetActive(false);
}

void Coin::ResetCoin()
{
    SetCollected(false);
    GetGameObject().SetActive(true);
    engine::Log::Info("Coin: Сброшена (ID: " + coinID + ")");
}

void Coin::ResetAllCoins()
{
    // The search includes inactive objects because collected pickups are inactive; without it they
    // would be missed.
    for (Coin* coin : engine::GameObject::FindAll<Coin>(true))
    {
        coin->SetCollected(false);
        coin->GetGameObject().SetActive(true);
    }
    engine::Log::Info("Coin: Все монеты сброшены!");
}

void Coin::ResetCollected(bool includeDiamonds)
{
    // The opt-out holds only for the call with false. The pickup's own currencyType is not
    // consulted, so either call can reset coins and diamonds alike.
    if (disableCollectedReset && !includeDiamonds)
        return;
    SetCollected(false);
    GetGameObject().SetActive(true);
}

}  // namespace game
