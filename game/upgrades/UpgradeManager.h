// UpgradeManager: the four upgrade tracks (car, rope, income, turbine): levels kept in the settings store
// and announced on every write, their prices, the purchases and the income multiplier.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UpgradePriceConfig;

class UpgradeManager : public engine::Component
{
public:
    static inline engine::Ref<UpgradeManager> Instance;  // the first live manager; empty when none
    static constexpr std::string_view CAR_LEVEL_KEY = "CarLevel";
    static constexpr std::string_view ROPE_LEVEL_KEY = "RopeLevel";
    static constexpr std::string_view INCOME_LEVEL_KEY = "IncomeLevel";
    static constexpr std::string_view TURBINE_LEVEL_KEY = "TurbineLevel";

    std::shared_ptr<UpgradePriceConfig> priceConfig;                    // coin price tables
    int maxCarLevel = 50;                                               // highest car level
    int maxRopeLevel = 50;                                              // highest rope level
    int maxIncomeLevel = 40;                                            // highest income level
    int maxTurbineLevel = 50;                                           // highest turbine level
    std::vector<float> incomeMultipliers = DefaultIncomeMultipliers();  // coin factor per income level - 1

    engine::Event<int> OnCarLevelChanged;  // the new level, after every write
    engine::Event<int> OnRopeLevelChanged;
    engine::Event<int> OnIncomeLevelChanged;
    engine::Event<int> OnTurbineLevelChanged;

    int turbineSessionPrice = 1;   // diamonds for the next turbine level; back to 1 on every menu entry
    int diamondFallbackPrice = 1;  // diamonds for a car, rope or income level through the fallback

    // Levels count from 1; read from the store every time; each write saves and raises its event.
    int CarLevel() const;
    void SetCarLevel(int level);
    int RopeLevel() const;
    void SetRopeLevel(int level);
    int IncomeLevel() const;
    void SetIncomeLevel(int level);
    int TurbineLevel() const;
    void SetTurbineLevel(int level);

    // Coin price of the next level; 99999 with a logged error when priceConfig is missing.
    int GetCarUpgradePrice() const;
    int GetRopeUpgradePrice() const;
    int GetIncomeUpgradePrice() const;
    int GetTurbineUpgradePrice() const { return turbineSessionPrice; }
    int GetDiamondFallbackPrice() const { return diamondFallbackPrice; }

    bool CanUpgradeCar() const;
    bool CanUpgradeRope() const;
    bool CanUpgradeIncome() const;
    bool CanUpgradeTurbine() const;
    bool CanAffordAnyCoinUpgrade() const;
    bool CanBuyWithDiamondFallback(int currentLevel, int maxLevel) const;

    bool IsCarMaxLevel() const { return CarLevel() >= maxCarLevel; }
    bool IsRopeMaxLevel() const { return RopeLevel() >= maxRopeLevel; }
    bool IsIncomeMaxLevel() const { return IncomeLevel() >= maxIncomeLevel; }
    bool IsTurbineMaxLevel() const { return TurbineLevel() >= maxTurbineLevel; }

    bool UpgradeCar();  // coins
    bool UpgradeRope();
    bool UpgradeIncome();
    bool UpgradeTurbine();          // diamonds at turbineSessionPrice
    bool UpgradeCarWithDiamonds();  // diamonds at diamondFallbackPrice
    bool UpgradeRopeWithDiamonds();
    bool UpgradeIncomeWithDiamonds();

    float CurrentIncomeMultiplier() const { return GetIncomeMultiplier(IncomeLevel()); }
    float GetIncomeMultiplier(int level) const;  // entry level - 1, clamped; 1 for an empty table

    // Both running diamond prices back to 1; subscribed to GameManager::onMenuEnter at start.
    void ResetTurbineSessionPrice();
    void ResetAllLevels();   // all four levels 1 (announced), turbine price 1, logged
    void MaxAllLevels();     // all four at their maxima, logged
    void SetAllLevelsMax();  // the same without the log

    static std::vector<float> DefaultIncomeMultipliers();
    static void Reflect(engine::TypeBuilder<UpgradeManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Track;
    bool UpgradeWithCoins(const Track& track);
    bool UpgradeWithDiamonds(const Track& track);
    const Track& TrackOf(int index) const;

    engine::ListenerId menuEnterListener_ = 0;
    bool subscribedToMenu_ = false;
};

}  // namespace game
