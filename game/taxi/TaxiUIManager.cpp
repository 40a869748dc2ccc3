/*
 * Keeps one live manager in a static reference and passes ride rewards from it to the wired text.
 */
#include "game/taxi/TaxiUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/taxi/RideRewardText.h"

namespace game
{

void TaxiUIManager::Reflect(engine::TypeBuilder<TaxiUIManager>& t)
{
    t.Name("game::TaxiUIManager").Base<engine::Component>();
    t.Field("rideRewardText", &TaxiUIManager::rideRewardText);
    t.Method("ShowRideReward", &TaxiUIManager::ShowRideReward);
}

void TaxiUIManager::OnCreate()
{
    // The first manager keeps the reference; a later one destroys its whole object, not just this
    // component.
    if (Instance && Instance.Get() != this)
    {
        Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void TaxiUIManager::OnDestroy()
{
    // A rejected duplicate passes through here too and must leave the first manager's reference
    // alone.
    if (Instance.Get() == this)
        Instance = nullptr;
}

void TaxiUIManager::ShowRideReward(int reward)
{
    if (reward > 0 && rideRewardText)
        rideRewardText->ShowReward(reward);
}

}  // namespace game
