/*
 * Polls AdvertController on every update and mirrors the answer onto rewardObject's active state.
 * A missing controller counts as no video available, so the object is hidden.
 */
#include "game/ads/ButtonRewardChecker.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdvertController.h"

namespace game
{

void ButtonRewardChecker::Reflect(engine::TypeBuilder<ButtonRewardChecker>& t)
{
    t.Name("game::ButtonRewardChecker").Base<engine::Component>();
    t.Field("placement", &ButtonRewardChecker::placement);
    t.Field("rewardObject", &ButtonRewardChecker::rewardObject);
}

void ButtonRewardChecker::OnUpdate()
{
    engine::GameObject* object = rewardObject.Get();
    if (!object)
        return;
    const AdvertController* ads = AdvertController::Instance.Get();
    const bool available = ads && ads->IsRewardedAvailable(placement);
    // SetActive runs only when the state changes, not on every update.
    if (object->ActiveSelf() != available)
        object->SetActive(available);
}

}  // namespace game
