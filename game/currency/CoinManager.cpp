/*
 * Specialises Wallet for coins: the overrides supply the storage key, start amount, labels and log
 * texts, and the coin calls forward to the base class's balance methods. The displayed number is
 * the balance plus a separate offset, so the counter can differ from the stored amount for a while
 * without changing it. Static helpers turn amounts into short money text and reset the level's
 * pickups, which the daily check does after comparing a stored date with today's.
 */
#include "game/currency/CoinManager.h"

#include <climits>
#include <cstdint>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/currency/Coin.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

namespace
{

// Divides by 1000 until the value fits a suffix, then keeps about three significant digits: 12345
// becomes 12.345 and reads 12.3K.
std::string FormatMagnitude(std::uint64_t magnitude)
{
    if (magnitude <= 9999)
        return std::to_string(magnitude);
    static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T"};
    double x = static_cast<double>(magnitude);
    int divisions = 0;
    // At least one division is needed, as the value is 10000 or more here. Stopping at four keeps
    // the index inside kSuffixes, so beyond that the number itself grows: 10^16 reads 10000T.
    do
    {
        x /= 1000.0;
        ++divisions;
    } while (x >= 1000.0 && divisions < 4);
    const char* suffix = kSuffixes[divisions];
    // The cast truncates instead of rounding, so 999999 reads 999K and not 1000K.
    if (x >= 100.0)
        return std::to_string(static_cast<std::uint64_t>(x)) + suffix;
    std::string text;
    if (x >= 10.0)
    {
        text = engine::TextFormat::FormatValue(x, "F1");
    }
    else
    {
        // Values below 10 start at M, since K begins at 10. A trailing zero is removed by
        // formatting again with one decimal: 1500000 gives 1.50, then 1.5M.
        text = engine::TextFormat::FormatValue(x, "F2");
        if (text.back() == '0')
            text = engine::TextFormat::FormatValue(x, "F1");
    }
    // Drops an empty decimal, so 10000 gives 10.0 and then 10K.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text + suffix;
}

}  // namespace

void CoinManager::Reflect(engine::TypeBuilder<CoinManager>& t)
{
    t.Name("game::CoinManager").Base<Wallet>();
    t.Field("startCoins", &CoinManager::startCoins).Tooltip("balance when none is stored (coins)");
    t.Field("coinsText", &CoinManager::coinsText);
    t.Field("coinsTextLegacy", &CoinManager::coinsTextLegacy);
    t.Method("AddCoins", &CoinManager::AddCoins);
    t.Method("ResetCoins", &CoinManager::ResetCoins);
    t.Method("UpdateUI", &CoinManager::UpdateUI);
    t.Method("SetVisualOffset", &CoinManager::SetVisualOffset);
    t.Command("Reset Coins", &CoinManager::ResetCoins);
    t.Command("Add 1000 Coins", &CoinManager::AddDebugCoins);
}

const Wallet::Texts& CoinManager::LogTexts() const
{
    // Static, so the returned reference stays valid after the call. In each text {0} is the
    // requested amount and {1} the balance.
    static const Texts texts{"+ {0} монет. Всего: {1}", "- {0} монет. Осталось: {1}",
                             "Не хватает монет! Нужно: {0}, есть: {1}"};
    return texts;
}

engine::Text* CoinManager::CounterLabel() const
{
    return coinsText.Get();
}

engine::Text* CoinManager::CounterLabelLegacy() const
{
    return coinsTextLegacy.Get();
}

void CoinManager::OnCreate()
{
    // The first wallet keeps the role; a later one destroys its whole game object and leaves
    // Instance untouched.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void CoinManager::OnDestroy()
{
    Wallet::OnDestroy();
}

void CoinManager::AddCoins(int amount)
{
    AddToBalance(amount);
}

void CoinManager::AddCoinsWithPopup(int amount, const engine::Vector3& position)
{
    // The amount is passed on as given; a caller that wants the income multiplier applies
    // GetUpdateCoins first.
    AddCoins(amount);
    ShowPickupPopup(amount);
    PlayPickupSound();
    PlayPickupEffect(position);
}

bool CoinManager::SpendCoins(int amount)
{
    return SpendFromBalance(amount);
}

void CoinManager::ChangeVisualOffset(int value)
{
    // Summed in 64 bits and then clamped, because the int sum could overflow: an offset of
    // 2147483647 plus 1 stays 2147483647.
    const std::int64_t sum = std::int64_t{offset} + value;
    offset = static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
    UpdateUI();
}

void CoinManager::SetVisualOffset(int value)
{
    // Replaces the offset, where ChangeVisualOffset adds to it; 0 makes the counter show the true
    // balance again.
    offset = value;
    UpdateUI();
}

int CoinManager::DisplayedBalance() const
{
    // Affects the display only: a balance of 500 with an offset of -200 shows 300, while 500
    // remains available to spend.
    const std::int64_t sum = std::int64_t{Coins()} + offset;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
}

void CoinManager::UpdateUI()
{
    Wallet::UpdateUI();
    engine::Log::Info("OFFSET=={0}", offset);
}

int CoinManager::GetUpdateCoins(int coins) const
{
    if (coins <= 0)
        return coins;
    // Every caller lives beside an upgrade manager; without one the coins are paid as they are.
    const float multiplier =
        UpgradeManager::Instance ? UpgradeManager::Instance->CurrentIncomeMultiplier() : 1.0f;
    // A float holds whole numbers exactly only up to 16777216, so larger amounts can shift
    // slightly even with a multiplier of 1: 16777217 becomes 16777216.
    const float product = static_cast<float>(coins) * multiplier;
    return engine::Mathf::SaturatingFloatToInt(product);
}

std::string CoinManager::FormatMoney(int amount)
{
    return FormatMoney(static_cast<std::int64_t>(amount));
}

std::string CoinManager::FormatMoney(std::int64_t amount)
{
    if (amount < 0)
    {
        // The magnitude as unsigned: negating the smallest value would overflow.
        const std::uint64_t magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(amount);
        return "-" + FormatMagnitude(magnitude);
    }
    return FormatMagnitude(static_cast<std::uint64_t>(amount));
}

void CoinManager::ResetAllWorldCoins()
{
    // Pickups with disableCollectedReset set stay collected here.
    for (Coin* coin : engine::GameObject::FindAll<Coin>(true))
        coin->ResetCollected(false);
}

void CoinManager::ResetAllWorldCoinsAndDiamonds()
{
    // Passing true overrides disableCollectedReset, so every pickup found becomes collectable
    // again.
    for (Coin* coin : engine::GameObject::FindAll<Coin>(true))
        coin->ResetCollected(true);
}

void CoinManager::TryDailyResetCoins()
{
    const std::string today = engine::DateTime::Now().Format("yyyyMMdd");
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // Only equality is tested, so any other date counts as a new day, also an earlier one after
    // the clock was set back.
    if (store.GetString(LAST_COIN_DATE_KEY, "") == today)
        return;
    // Set before the pickups are reset, so the save in each SetCollected covers the new date as
    // well.
    store.SetString(LAST_COIN_DATE_KEY, today);
    ResetAllWorldCoins();
    engine::Log::Info("[CoinManager] Новый день — все монеты на уровне сброшены!");
}

}  // namespace game
