// CurrencyRegeneration: refills a currency by one tick every few minutes while it is below the gas
// switch's cap, also for the time the app was closed: the next unit's time is stored as absolute UTC.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
class GameObject;
class Text;
}  // namespace engine

namespace game
{

class CurrencyData;

class CurrencyRegeneration : public engine::Component
{
public:
    static constexpr std::string_view KeyPrefix = "CurrencyRegen_";

    std::shared_ptr<CurrencyData> currency;
    float intervalMinutes = 5.0f;                 // time per refill tick (min)
    int amountPerTick = 1;                        // units added per tick
    engine::Ref<engine::Text> timerText;          // "mm:ss" to the next unit (optional)
    engine::Ref<engine::GameObject> timerParent;  // shown while a refill is running

    float Timer() const { return _timer; }  // seconds to the next unit
    std::string Key() const;

    static void Reflect(engine::TypeBuilder<CurrencyRegeneration>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float Interval() const { return intervalMinutes * 60.0f; }
    bool Refills() const;
    void StoreNext();
    void RefreshDisplay();

    float _timer = 0.0f;
    bool atCap_ = false;
};

}  // namespace game
