/*
 * Connects the buttons of a cheat panel to actions that change wallets, upgrades, gas and location
 * progress. OnStart hides the panel and, with DebugBuild on, wires the buttons; Open then shows
 * the panel. The cheat actions test DebugBuild again themselves, since they are public and can be
 * called without a button. Each manager is looked up at the click, and a missing one makes its
 * part of the action do nothing.
 */
#include "game/menu/CheatMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/DiamondManager.h"
#include "game/currency/RubyManager.h"
#include "game/run/LocationManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

void CheatMenu::Reflect(engine::TypeBuilder<CheatMenu>& t)
{
    t.Name("game::CheatMenu").Base<engine::Component>();
    t.Field("openButton", &CheatMenu::openButton);
    t.Field("cheatPanel", &CheatMenu::cheatPanel);
    t.Field("addCoinsButton", &CheatMenu::addCoinsButton);
    t.Field("addDiamondsButton", &CheatMenu::addDiamondsButton);
    t.Field("addRubiesButton", &CheatMenu::addRubiesButton);
    t.Field("maxUpgradesButton", &CheatMenu::maxUpgradesButton);
    t.Field("completeLocationButton", &CheatMenu::completeLocationButton);
    t.Field("closeButton", &CheatMenu::closeButton);
    t.Field("gasButton", &CheatMenu::gasButton);
    t.Field("gascur", &CheatMenu::gascur);
}

void CheatMenu::OnStart()
{
    if (engine::Button* button = openButton.Get())
    {
        // The open button is shown or hidden by the switch but gets its listener either way; Open
        // repeats the test.
        button->GetGameObject().SetActive(DebugBuild);
        button->onClick.AddListener([this] { Open(); });
    }
    if (engine::GameObject* panel = cheatPanel.Get())
        panel->SetActive(false);
    // The switch is read once here: turning it on after OnStart leaves the buttons below without
    // listeners.
    if (!DebugBuild)
        return;
    // Pairs each button with a member function so one loop can wire them all. Empty references are
    // skipped, so a scene may leave buttons out.
    const std::pair<engine::Ref<engine::Button>, void (CheatMenu::*)()> hooks[] = {
        {addCoinsButton, &CheatMenu::AddCoins},   {addDiamondsButton, &CheatMenu::AddDiamonds},
        {addRubiesButton, &CheatMenu::AddRubies}, {maxUpgradesButton, &CheatMenu::MaxUpgrades},
        {gasButton, &CheatMenu::AddFuel},         {completeLocationButton, &CheatMenu::CompleteLocation},
        {closeButton, &CheatMenu::Close}};
    for (const auto& [button, action] : hooks)
        if (button)
            button->onClick.AddListener([this, action = action] { (this->*action)(); });
}

void CheatMenu::Open()
{
    if (engine::GameObject* panel = cheatPanel.Get(); panel && DebugBuild)
        panel->SetActive(true);
}

void CheatMenu::Close()
{
    if (engine::GameObject* panel = cheatPanel.Get())
        panel->SetActive(false);
}

void CheatMenu::AddCoins()
{
    if (CoinManager* wallet = CoinManager::Instance.Get(); wallet && DebugBuild)
        wallet->AddCoins(kCurrencyAmount);
}

void CheatMenu::AddDiamonds()
{
    if (DiamondManager* wallet = DiamondManager::Instance.Get(); wallet && DebugBuild)
        wallet->AddDiamonds(kCurrencyAmount);
}

void CheatMenu::AddRubies()
{
    if (RubyManager* wallet = RubyManager::Instance.Get(); wallet && DebugBuild)
        wallet->AddRubies(kCurrencyAmount);
}

void CheatMenu::MaxUpgrades()
{
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get(); upgrades && DebugBuild)
        upgrades->SetAllLevelsMax();
}

void CheatMenu::AddFuel()
{
    // The currency comes from a reflected field and may be unset, so it is tested before being
    // dereferenced.
    if (gascur && DebugBuild)
        CurrencySystem::Add(*gascur, kGasAmount);
}

void CheatMenu::CompleteLocation()
{
    if (!DebugBuild)
        return;
    // Completion comes before the reload, so the scene loads with the location already advanced.
    // Without a LocationManager the scene is still reloaded.
    if (LocationManager* locations = LocationManager::Instance.Get())
        locations->LocationCompleted();
    // Puts time back to normal speed before the reload, whatever the scale was when the cheat was
    // used.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kGameSceneIndex);
}

}  // namespace game
