// CheatMenu: a cheat panel for testers (currencies, upgrades, gas); reachable only when the game runs
// with its debug switch on.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CurrencyData;

class CheatMenu : public engine::Component
{
public:
    static inline bool DebugBuild = false;  // the game's cheat switch (command line), off when shipped
    static constexpr int kCurrencyAmount = 1'000'000;
    static constexpr int kGameSceneIndex = 1;  // reloaded after a cheated location completion
    static constexpr int kGasAmount = 20;

    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::GameObject> cheatPanel;
    engine::Ref<engine::Button> addCoinsButton;
    engine::Ref<engine::Button> addDiamondsButton;
    engine::Ref<engine::Button> addRubiesButton;
    engine::Ref<engine::Button> maxUpgradesButton;
    engine::Ref<engine::Button> completeLocationButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> gasButton;
    std::shared_ptr<CurrencyData> gascur;  // the gas currency

    void Open();
    void Close();
    void AddCoins();
    void AddDiamonds();
    void AddRubies();
    void MaxUpgrades();
    void AddFuel();
    void CompleteLocation();  // pays and advances the location, then reloads the game scene

    static void Reflect(engine::TypeBuilder<CheatMenu>& t);

protected:
    void OnStart() override;
};

}  // namespace game
