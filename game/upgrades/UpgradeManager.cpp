/*
 * Stores the levels of four upgrade tracks and sells the next level of each. Car, rope and income
 * share two table-driven purchase paths, one for coins and one for diamonds, while the turbine has
 * its own diamond path. A purchase checks the maximum, takes the payment, saves the level, raises
 * the track's change event and then reports to the log, analytics and missions. Levels are read
 * from the settings store on each use, whereas the two running diamond prices are plain members
 * that go back to 1 on a menu entry.
 */
#include "game/upgrades/UpgradeManager.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradePriceConfig.h"
#include "sdk/analytics/game/CommonEvents.h"

namespace game
{

// What differs between the car, rope and income tracks.
struct UpgradeManager::Track
{
    std::string_view key;
    // This and the next two fields point to members rather than values, so one static table can
    // serve the manager through this->* and sees the current maximum.
    int UpgradeManager::*maxLevel;
    engine::Event<int> UpgradeManager::*changed;
    int (UpgradeManager::*price)() const;
    const char* maxLog;
    const char* boughtLog;
    // Takes two arguments, the new level and the next price. It is empty for the turbine, whose
    // boughtLog carries both.
    const char* diamondLog;
    const char* action;
    const char* mission;
};

namespace
{
// These are row numbers in the TrackOf table, so the constants and the rows must keep the same
// order.
constexpr int kCar = 0;
constexpr int kRope = 1;
constexpr int kIncome = 2;
constexpr int kTurbine = 3;
}  // namespace

// The table is built on the first call and the returned reference stays valid afterwards. The
// index is not range-checked; callers pass one of the constants above.
const UpgradeManager::Track& UpgradeManager::TrackOf(int index) const
{
    static const Track tracks[] = {
        {CAR_LEVEL_KEY, &UpgradeManager::maxCarLevel, &UpgradeManager::OnCarLevelChanged,
         &UpgradeManager::GetCarUpgradePrice, "Машина уже максимального уровня!",
         "Машина улучшена до уровня {0}!", "Машина улучшена за алмазы до уровня {0}! Следующая цена: {1}",
         "Car", "UpgradeCar"},
        {ROPE_LEVEL_KEY, &UpgradeManager::maxRopeLevel, &UpgradeManager::OnRopeLevelChanged,
         &UpgradeManager::GetRopeUpgradePrice, "Верёвка уже максимального уровня!",
         "Верёвка улучшена до уровня {0}!", "Верёвка улучшена за алмазы до уровня {0}! Следующая цена: {1}",
         "Rope", "UpgradeSlingshot"},
        {INCOME_LEVEL_KEY, &UpgradeManager::maxIncomeLevel, &UpgradeManager::OnIncomeLevelChanged,
         &UpgradeManager::GetIncomeUpgradePrice, "Доход уже максимального уровня!",
         "Доход улучшен до уровня {0}!", "Доход улучшен за алмазы до уровня {0}! Следующая цена: {1}",
         "Income", "UpgradeIncome"},
        {TURBINE_LEVEL_KEY, &UpgradeManager::maxTurbineLevel, &UpgradeManager::OnTurbineLevelChanged,
         &UpgradeManager::GetTurbineUpgradePrice, "Турбина уже максимального уровня!",
         "Турбина улучшена до уровня {0}! Следующая цена: {1} алмазов", "", "Turbine", "UpgradeNitro"},
    };
    return tracks[index];
}

// Entry 0 belongs to level 1: level 6 reads entry 5, which is 2.0, and level 40 reads the last
// entry, 100.0.
std::vector<float> UpgradeManager::DefaultIncomeMultipliers()
{
    return {1.0f,  1.1f,  1.2f,  1.3f,  1.4f,  2.0f,  2.2f,  2.2f,  2.4f,  2.6f,  2.8f,  4.0f,  4.4f,  4.8f,
            5.2f,  5.6f,  8.0f,  8.8f,  9.6f,  10.4f, 11.2f, 12.0f, 12.8f, 13.6f, 16.0f, 20.0f, 22.0f, 24.0f,
            26.0f, 28.0f, 32.0f, 36.0f, 40.0f, 44.0f, 48.0f, 56.0f, 64.0f, 72.0f, 80.0f, 100.0f};
}

void UpgradeManager::Reflect(engine::TypeBuilder<UpgradeManager>& t)
{
    t.Name("game::UpgradeManager").Base<engine::Component>();
    t.Field("priceConfig", &UpgradeManager::priceConfig);
    t.Field("maxCarLevel", &UpgradeManager::maxCarLevel);
    t.Field("maxRopeLevel", &UpgradeManager::maxRopeLevel);
    t.Field("maxIncomeLevel", &UpgradeManager::maxIncomeLevel);
    t.Field("maxTurbineLevel", &UpgradeManager::maxTurbineLevel);
    t.Field("incomeMultipliers", &UpgradeManager::incomeMultipliers).Tooltip("coin factor per income level");
    t.Method("ResetTurbineSessionPrice", &UpgradeManager::ResetTurbineSessionPrice);
    t.Method("ResetAllLevels", &UpgradeManager::ResetAllLevels);
    t.Method("SetAllLevelsMax", &UpgradeManager::SetAllLevelsMax);
    t.Command("Reset All Levels", &UpgradeManager::ResetAllLevels);
    t.Command("Max All Levels", &UpgradeManager::MaxAllLevels);
}

void UpgradeManager::OnCreate()
{
    // A second manager destroys its whole game object and leaves Instance pointing at the first
    // one.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void UpgradeManager::OnStart()
{
    // The running diamond prices live from one menu entry to the next.
    if (GameManager::Instance)
    {
        // The listener captures this, so its id is kept for removal in OnDestroy. With no
        // GameManager at this point the flag stays false and nothing is removed later.
        menuEnterListener_ =
            GameManager::Instance->onMenuEnter.AddListener([this] { ResetTurbineSessionPrice(); });
        subscribedToMenu_ = true;
    }
}

void UpgradeManager::OnDestroy()
{
    // GameManager may already be gone when a scene is torn down, so it is checked again besides
    // the flag.
    if (subscribedToMenu_ && GameManager::Instance)
        GameManager::Instance->onMenuEnter.RemoveListener(menuEnterListener_);
    subscribedToMenu_ = false;
}

namespace
{
int ReadLevel(std::string_view key)
{
    // A key that was never written reads as 1, the lowest level, so a new player needs no setup.
    return engine::SettingsStore::Current().GetInt(key, 1);
}
void WriteLevel(std::string_view key, int level)
{
    // Saves right after the change, so a paid level does not wait for some later save.
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(key, level);
    store.Save();
}
}  // namespace

int UpgradeManager::CarLevel() const
{
    return ReadLevel(CAR_LEVEL_KEY);
}
// Stores first and notifies second, so a listener that calls CarLevel() gets the new value. The
// level is not clamped to the maximum, and the event is raised even when the level is unchanged.
// The other three setters work the same way.
void UpgradeManager::SetCarLevel(int level)
{
    WriteLevel(CAR_LEVEL_KEY, level);
    OnCarLevelChanged.Invoke(level);
}
int UpgradeManager::RopeLevel() const
{
    return ReadLevel(ROPE_LEVEL_KEY);
}
void UpgradeManager::SetRopeLevel(int level)
{
    WriteLevel(ROPE_LEVEL_KEY, level);
    OnRopeLevelChanged.Invoke(level);
}
int UpgradeManager::IncomeLevel() const
{
    return ReadLevel(INCOME_LEVEL_KEY);
}
void UpgradeManager::SetIncomeLevel(int level)
{
    WriteLevel(INCOME_LEVEL_KEY, level);
    OnIncomeLevelChanged.Invoke(level);
}
int UpgradeManager::TurbineLevel() const
{
    return ReadLevel(TURBINE_LEVEL_KEY);
}
void UpgradeManager::SetTurbineLevel(int level)
{
    WriteLevel(TURBINE_LEVEL_KEY, level);
    OnTurbineLevelChanged.Invoke(level);
}

int UpgradeManager::GetCarUpgradePrice() const
{
    // Without a config the price is 99999 instead of a failure, and it still goes through the
    // usual coin check.
    if (!priceConfig)
    {
        engine::Log::Error("UpgradePriceConfig не назначен!");
        return 99999;
    }
    return priceConfig->GetCarPrice(CarLevel());
}

int UpgradeManager::GetRopeUpgradePrice() const
{
    if (!priceConfig)
    {
        engine::Log::Error("UpgradePriceConfig не назначен!");
        return 99999;
    }
    return priceConfig->GetRopePrice(RopeLevel());
}

int UpgradeManager::GetIncomeUpgradePrice() const
{
    if (!priceConfig)
    {
        engine::Log::Error("UpgradePriceConfig не назначен!");
        return 99999;
    }
    return priceConfig->GetIncomePrice(IncomeLevel());
}

bool UpgradeManager::CanUpgradeCar() const
{
    // The order matters: at the maximum level the check stops before the price is looked up, and
    // the coin manager is tested before it is used.
    return CarLevel() < maxCarLevel && CoinManager::Instance &&
           CoinManager::Instance->HasEnough(GetCarUpgradePrice());
}

bool UpgradeManager::CanUpgradeRope() const
{
    return RopeLevel() < maxRopeLevel && CoinManager::Instance &&
           CoinManager::Instance->HasEnough(GetRopeUpgradePrice());
}

bool UpgradeManager::CanUpgradeIncome() const
{
    return IncomeLevel() < maxIncomeLevel && CoinManager::Instance &&
           CoinManager::Instance->HasEnough(GetIncomeUpgradePrice());
}

bool UpgradeManager::CanUpgradeTurbine() const
{
    // The turbine is priced in diamonds by its running price, not by a price taken from the
    // config.
    return TurbineLevel() < maxTurbineLevel && DiamondManager::Instance &&
           DiamondManager::Instance->HasEnough(turbineSessionPrice);
}

// The turbine is left out because coins do not buy it.
bool UpgradeManager::CanAffordAnyCoinUpgrade() const
{
    return CanUpgradeCar() || CanUpgradeRope() || CanUpgradeIncome();
}

// The caller supplies level and maximum because one fallback price is shared by the car, rope and
// income tracks.
bool UpgradeManager::CanBuyWithDiamondFallback(int currentLevel, int maxLevel) const
{
    return currentLevel < maxLevel && DiamondManager::Instance &&
           DiamondManager::Instance->HasEnough(diamondFallbackPrice);
}

bool UpgradeManager::UpgradeWithCoins(const Track& track)
{
    const int level = ReadLevel(track.key);
    if (level >= this->*track.maxLevel)
    {
        engine::Log::Info(track.maxLog);
        return false;
    }
    // The price has to be read before the new level is written, since the getter looks it up by
    // the stored level.
    const int price = (this->*track.price)();
    // Payment is the last step that can refuse. A false result leaves the level, event and
    // missions untouched.
    if (!CoinManager::Instance || !CoinManager::Instance->SpendCoins(price))
        return false;
    const int newLevel = level + 1;
    WriteLevel(track.key, newLevel);
    (this->*track.changed).Invoke(newLevel);
    engine::Log::Info(track.boughtLog, newLevel);
    tarvel::CommonEvents::SendScreenAction("Upgrades", track.action, newLevel);
    MissionSystem::ReportProgress(track.mission, 1);
    return true;
}

bool UpgradeManager::UpgradeWithDiamonds(const Track& track)
{
    const int level = ReadLevel(track.key);
    if (level >= this->*track.maxLevel)
        return false;
    if (!DiamondManager::Instance || !DiamondManager::Instance->SpendDiamonds(diamondFallbackPrice))
        return false;
    const int newLevel = level + 1;
    WriteLevel(track.key, newLevel);
    (this->*track.changed).Invoke(newLevel);
    // Raised after the payment, so this purchase paid the old price. From 1, a car upgrade costs 1
    // and a following rope upgrade costs 2.
    ++diamondFallbackPrice;
    engine::Log::Info(track.diamondLog, newLevel, diamondFallbackPrice);
    tarvel::CommonEvents::SendScreenAction("DiamondUpgrades", track.action, newLevel);
    MissionSystem::ReportProgress(track.mission, 1);
    return true;
}

bool UpgradeManager::UpgradeCar()
{
    return UpgradeWithCoins(TrackOf(kCar));
}
bool UpgradeManager::UpgradeRope()
{
    return UpgradeWithCoins(TrackOf(kRope));
}
bool UpgradeManager::UpgradeIncome()
{
    return UpgradeWithCoins(TrackOf(kIncome));
}
bool UpgradeManager::UpgradeCarWithDiamonds()
{
    return UpgradeWithDiamonds(TrackOf(kCar));
}
bool UpgradeManager::UpgradeRopeWithDiamonds()
{
    return UpgradeWithDiamonds(TrackOf(kRope));
}
bool UpgradeManager::UpgradeIncomeWithDiamonds()
{
    return UpgradeWithDiamonds(TrackOf(kIncome));
}

// Follows the same steps as the shared diamond path but charges and raises turbineSessionPrice, so
// turbine purchases do not make the fallback for the other tracks dearer.
bool UpgradeManager::UpgradeTurbine()
{
    const Track& track = TrackOf(kTurbine);
    const int level = TurbineLevel();
    if (level >= maxTurbineLevel)
    {
        engine::Log::Info(track.maxLog);
        return false;
    }
    if (!DiamondManager::Instance || !DiamondManager::Instance->SpendDiamonds(turbineSessionPrice))
        return false;
    const int newLevel = level + 1;
    SetTurbineLevel(newLevel);
    ++turbineSessionPrice;
    engine::Log::Info(track.boughtLog, newLevel, turbineSessionPrice);
    // Reported under "Upgrades" although diamonds were paid, as the dashboards expect.
    tarvel::CommonEvents::SendScreenAction("Upgrades", track.action, newLevel);
    MissionSystem::ReportProgress(track.mission, 1);
    return true;
}

float UpgradeManager::GetIncomeMultiplier(int level) const
{
    if (incomeMultipliers.empty())
        return 1.0f;
    // Clamps the level into the table, whose length need not match maxIncomeLevel. With 40
    // entries, level 0 gives index 0 and level 45 gives index 39; an empty table was already
    // answered with 1.0.
    const int last = static_cast<int>(incomeMultipliers.size()) - 1;
    const int index = level - 1 < 0 ? 0 : (level - 1 > last ? last : level - 1);
    return incomeMultipliers[static_cast<size_t>(index)];
}

// Called on each menu entry. After three turbine purchases the price has gone from 1 to 4, and it
// starts again at 1 here.
void UpgradeManager::ResetTurbineSessionPrice()
{
    turbineSessionPrice = 1;
    diamondFallbackPrice = 1;
}

void UpgradeManager::ResetAllLevels()
{
    // Going through the setters saves each level and raises its event, so listeners follow the
    // reset.
    SetCarLevel(1);
    SetRopeLevel(1);
    SetIncomeLevel(1);
    SetTurbineLevel(1);
    turbineSessionPrice = 1;
    engine::Log::Info("Все уровни сброшены!");
}

// Grants the levels without payment, analytics or mission progress, but listeners are still
// notified through the setters.
void UpgradeManager::SetAllLevelsMax()
{
    SetCarLevel(maxCarLevel);
    SetRopeLevel(maxRopeLevel);
    SetIncomeLevel(maxIncomeLevel);
    SetTurbineLevel(maxTurbineLevel);
}

void UpgradeManager::MaxAllLevels()
{
    SetAllLevelsMax();
    engine::Log::Info("Все уровни на максимуме!");
}

}  // namespace game
