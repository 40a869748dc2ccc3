// DiamondManager: the diamond wallet singleton (premium currency) and the entry to the diamond shop.
#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/currency/Wallet.h"

namespace game
{

class Popup;

class DiamondManager : public Wallet
{
public:
    static inline engine::Ref<DiamondManager> Instance;  // the first live wallet; empty when none
    static constexpr std::string_view DIAMONDS_KEY = "PlayerDiamonds";

    int startDiamonds = 0;  // balance when the key is absent, and what ResetDiamonds restores
    engine::Ref<engine::Text> diamondsText;        // balance counter (optional)
    engine::Ref<engine::Text> diamondsTextLegacy;  // second balance counter (optional)
    engine::Ref<Popup> shopPopup;                  // the diamond shop (optional)

    engine::Event<int> OnDiamondsChanged;  // the new balance, after every change

    int Diamonds() const { return Balance(); }
    void SetDiamonds(int value) { SetBalance(value); }
    void AddDiamonds(int amount);  // amounts <= 0 are ignored; saturates at the int32 maximum
    void AddDiamondsWithPopup(int amount, const engine::Vector3& position);
    void AddDiamondsWithPopup(int amount);  // without the particle effect
    bool SpendDiamonds(int amount);
    bool HasEnough(int amount) const { return HasEnoughBalance(amount); }
    void ResetDiamonds() { SetDiamonds(startDiamonds); }
    void AddDebugDiamonds() { AddDiamonds(10); }
    void ShowStore();  // opens shopPopup

    static void Reflect(engine::TypeBuilder<DiamondManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    std::string_view BalanceKey() const override { return DIAMONDS_KEY; }
    int StartAmount() const override { return startDiamonds; }
    const Texts& LogTexts() const override;
    engine::Text* CounterLabel() const override;
    engine::Text* CounterLabelLegacy() const override;
    void RaiseChanged(int newBalance) override { OnDiamondsChanged.Invoke(newBalance); }
};

}  // namespace game
