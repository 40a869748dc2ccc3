// CoinManager: the coin wallet singleton; also the shared money text, the income multiplication of coin
// amounts, the counter's visual offset for flying coins and the daily reset of level pickups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/currency/Wallet.h"

namespace game
{

class CoinManager : public Wallet
{
public:
    static inline engine::Ref<CoinManager> Instance;  // the first live wallet; empty when none
    static constexpr std::string_view COINS_KEY = "PlayerCoins";
    static constexpr std::string_view LAST_COIN_DATE_KEY = "CoinLastResetDate";

    int startCoins = 100;  // balance when the key is absent, and what ResetCoins restores (coins)
    engine::Ref<engine::Text> coinsText;        // balance counter (optional)
    engine::Ref<engine::Text> coinsTextLegacy;  // second balance counter (optional)
    int offset = 0;  // added to the displayed balance while coins fly to the counter (coins)

    engine::Event<int> OnCoinsChanged;  // the new balance, after every change

    int Coins() const { return Balance(); }
    void SetCoins(int value) { SetBalance(value); }
    void AddCoins(int amount);  // amounts <= 0 are ignored; saturates at the int32 maximum
    void AddCoinsWithPopup(int amount, const engine::Vector3& position);
    bool SpendCoins(int amount);  // <= 0: true, no change; more than the balance: logged, false
    bool HasEnough(int amount) const { return HasEnoughBalance(amount); }
    void ResetCoins() { SetCoins(startCoins); }
    void AddDebugCoins() { AddCoins(1000); }

    void ChangeVisualOffset(int value);
    void SetVisualOffset(int value);
    void UpdateUI() override;  // also logs "OFFSET=={0}"

    // (float)coins x the current income multiplier, truncated; amounts <= 0 unchanged. Saturates, NaN -> 0.
    int GetUpdateCoins(int coins) const;

    // The money text: 9999, 10K, 12.3K, 1.01M, 2.15B, -12.3K ...
    static std::string FormatMoney(int amount);
    static std::string FormatMoney(std::int64_t amount);

    // Pickups in the loaded scenes, inactive ones included: ResetCollected(false) or (true) on each.
    static void ResetAllWorldCoins();
    static void ResetAllWorldCoinsAndDiamonds();

    // Once per local calendar day: resets the pickups present and stores the date. It touches only
    // loaded pickups, so the location manager calls it once the level scene has loaded (not at creation,
    // when the level is not there yet); a second call on the same day does nothing.
    void TryDailyResetCoins();

    static void Reflect(engine::TypeBuilder<CoinManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    std::string_view BalanceKey() const override { return COINS_KEY; }
    int StartAmount() const override { return startCoins; }
    const Texts& LogTexts() const override;
    engine::Text* CounterLabel() const override;
    engine::Text* CounterLabelLegacy() const override;
    void RaiseChanged(int newBalance) override { OnCoinsChanged.Invoke(newBalance); }
    int DisplayedBalance() const override;
    std::string PopupNumber(int amount) const override { return FormatMoney(amount); }
};

}  // namespace game
