/*
 * Grants the goods of a shop pack and announces the purchase. ForceActivate calls the subclass's
 * Activate, which uses the protected helpers here to reach the diamond wallet, the currency system
 * or the ad controller. Each helper looks up its target at the moment of the grant and turns a
 * missing one into a logged false, which stops ForceActivate before it changes any state.
 */
#include "game/inapp/InApp.h"

#include "engine/base/Log.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/DiamondManager.h"

namespace game
{

void InApp::Initialize(std::shared_ptr<InAppData> entry)
{
    Data = std::move(entry);
    Init();
}

// Active is set before the event, so listeners already see it as true. It stays true, but a later
// successful call grants and raises OnActivate again.
bool InApp::ForceActivate()
{
    if (!Activate())
        return false;
    engine::Log::Info("Bought" + (Data ? Data->Controller : std::string()));
    Active = true;
    OnActivate.Invoke();
    return true;
}

bool InApp::AddDiamonds(int amount) const
{
    DiamondManager* diamonds = DiamondManager::Instance.Get();
    if (!diamonds)
    {
        engine::Log::Error("InApp: no diamond wallet, {0} not granted", Data ? Data->ProductId : "");
        return false;
    }
    diamonds->AddDiamonds(amount);
    return true;
}

bool InApp::AddCurrency(std::string_view currencyId, int amount) const
{
    auto currency = CurrencySystem::Find(currencyId);
    if (!currency)
    {
        engine::Log::Error("InApp: no currency \"{0}\", {1} not granted", currencyId,
                           Data ? Data->ProductId : "");
        return false;
    }
    CurrencySystem::Add(*currency, amount);
    return true;
}

// Checks without granting, so a pack with several goods can test every target before it hands out
// the first.
bool InApp::HasDiamondWallet() const
{
    if (DiamondManager::Instance)
        return true;
    engine::Log::Error("InApp: no diamond wallet, {0} not granted", Data ? Data->ProductId : "");
    return false;
}

bool InApp::HasAdPolicy()
{
    if (AdvertController::Instance)
        return true;
    engine::Log::Error("InApp: no ad policy, the pack is not granted");
    return false;
}

bool InApp::BuyNoAds()
{
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads)
    {
        engine::Log::Error("InApp: no ad policy, no-ads not granted");
        return false;
    }
    ads->BuyNoAds();
    return true;
}

bool InApp::BuyDoubleBooster()
{
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads)
    {
        engine::Log::Error("InApp: no ad policy, the rocket booster not granted");
        return false;
    }
    ads->BuyDoubleBooster();
    return true;
}

}  // namespace game
