// Coin: a level pickup that pays coins or diamonds once when the car touches it and stays collected
// ("Coin_" + coinID) until a daily, per-location or editor reset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/currency/CurrencyType.h"

namespace engine
{
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Coin : public engine::Component
{
public:
    static constexpr std::string_view COIN_PREFIX = "Coin_";

    CurrencyType currencyType = CurrencyType::Coins;  // what the pickup pays
    int coinAmount = 100;                             // amount paid (coins or diamonds)
    std::string coinID;                    // collected flag key suffix; pickups sharing it share the flag
    bool disableCollectedReset = false;    // the daily reset leaves this pickup collected
    std::int32_t pickupLayer = -1;         // layer mask of colliders that collect it (all layers)
    engine::Ref<engine::Transform> model;  // the spinning model (optional)
    float rotateSpeed = 180.0f;            // spin speed (degrees/s)
    engine::Vector3 rotateAxis{0.0f, 1.0f, 0.0f};  // spin axis in the model's own space

    bool IsCollected() const;           // the stored flag, read every time
    void SetCollected(bool collected);  // stored and saved at once

    void Collect();
    void ResetCoin();                           // editor "Reset Coin"
    static void ResetAllCoins();                // editor "Reset All Coins": every pickup loaded
    void ResetCollected(bool includeDiamonds);  // daily reset (false) and per-location reset (true)

    static void Reflect(engine::TypeBuilder<Coin>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
