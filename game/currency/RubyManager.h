// RubyManager: the ruby wallet singleton (paid by runs and locations, spent on rider skins).
#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/currency/Wallet.h"

namespace game
{

class RubyManager : public Wallet
{
public:
    static inline engine::Ref<RubyManager> Instance;  // the first live wallet; empty when none
    static constexpr std::string_view RUBIES_KEY = "PlayerRubies";

    int startRubies = 0;                   // balance when the key is absent, and what ResetRubies restores
    engine::Ref<engine::Text> rubiesText;  // balance counter (optional)
    engine::Ref<engine::Text> rubiesTextLegacy;  // second balance counter (optional)

    engine::Event<int> OnRubiesChanged;  // the new balance, after every change

    int Rubies() const { return Balance(); }
    void SetRubies(int value) { SetBalance(value); }
    void AddRubies(int amount);  // amounts <= 0 are ignored; saturates at the int32 maximum
    void AddRubiesWithPopup(int amount, const engine::Vector3& position);
    void AddRubiesWithPopup(int amount);  // without the particle effect
    bool SpendRubies(int amount);
    bool HasEnough(int amount) const { return HasEnoughBalance(amount); }
    void ResetRubies() { SetRubies(startRubies); }
    void AddDebugRubies() { AddRubies(1000); }

    static void Reflect(engine::TypeBuilder<RubyManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    std::string_view BalanceKey() const override { return RUBIES_KEY; }
    int StartAmount() const override { return startRubies; }
    const Texts& LogTexts() const override;
    engine::Text* CounterLabel() const override;
    engine::Text* CounterLabelLegacy() const override;
    void RaiseChanged(int newBalance) override { OnRubiesChanged.Invoke(newBalance); }
};

}  // namespace game
