/*
 * Builds one tween sequence per Play call, which carries a batch of UI tokens from a start point
 * to the target set for the currency. Play first settles the parent and the sprite entry and ends
 * at once if either is lacking; then it spawns the tokens and lays their tweens on a shared
 * timeline in two phases, burst and flight. Callbacks on the same timeline remove the tokens. Play
 * leaves the component's fields untouched, so flights may overlap.
 */
#include "game/rewards/RewardFlyAnimator.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game
{

void CurrencySprites::Reflect(engine::TypeBuilder<CurrencySprites>& t)
{
    t.Name("game::CurrencySprites");
    t.Field("Type", &CurrencySprites::Type);
    t.Field("Sprite", &CurrencySprites::Sprite);
    t.Field("TargetTransform", &CurrencySprites::TargetTransform);
}

void RewardFlyAnimator::Reflect(engine::TypeBuilder<RewardFlyAnimator>& t)
{
    using C = RewardFlyAnimator;
    t.Name("game::RewardFlyAnimator").Base<engine::Component>();
    t.Field("rewardIcon", &C::rewardIcon);
    t.Field("rewardSprites", &C::rewardSprites).Tooltip("sprite and destination per currency");
    t.Field("coinsFlyParent", &C::coinsFlyParent);
    t.Field("coinTemplate", &C::coinTemplate);
    t.Field("flyingCoinsCount", &C::flyingCoinsCount);
    t.Field("flyingCoinsJumpPower", &C::flyingCoinsJumpPower);
    t.Field("spawnCoinsDuration", &C::spawnCoinsDuration);
    t.Field("flyingCoinsDuration", &C::flyingCoinsDuration);
    t.Field("flyingCoinsJumpRadius", &C::flyingCoinsJumpRadius);
    t.Field("flyingCoinsEase", &C::flyingCoinsEase).Tooltip("easing of the flight to the icon");
}

void RewardFlyAnimator::OnCreate()
{
    Instance = this;
}

void RewardFlyAnimator::Play(CurrencyType currencyType, const engine::Vector3& startPosition, int coinsCount,
                             std::function<void()> onComplete)
{
    // Holds onComplete by reference, which works because finish is called only inside Play and
    // before the callback is moved into the sequence.
    auto finish = [&onComplete]
    {
        if (onComplete)
            onComplete();
    };
    if (!rewardIcon || !coinTemplate)
        return finish();
    // The parent is searched in order: the configured one, the icon's canvas, then the icon's own
    // parent if that has a RectTransform.
    engine::Transform* parent = coinsFlyParent.Get();
    if (!parent)
        if (engine::Canvas* canvas = rewardIcon->GetCanvas())
            parent = &canvas->GetTransform();
    if (!parent)
        if (engine::Transform* up = rewardIcon->GetTransform().Parent();
            up && up->GetGameObject().GetComponent<engine::RectTransform>())
            parent = up;
    if (!parent)
        return finish();
    // The first entry for the currency wins and later duplicates are ignored. The pointer leads
    // into rewardSprites and is not kept after this call.
    const CurrencySprites* entry = nullptr;
    for (const CurrencySprites& sprites : rewardSprites)
        if (sprites.Type == currencyType)
        {
            entry = &sprites;
            break;
        }
    // The caller has paid already; an unconfigured currency just shows no flight.
    if (!entry || !entry->TargetTransform)
    {
        engine::Log::Warning("RewardFlyAnimator: no sprites for currency {0}",
                             static_cast<int>(currencyType));
        return finish();
    }
    if (coinsCount <= 0)
        coinsCount = flyingCoinsCount;

    engine::Sequence sequence = engine::Sequence::Create();
    // Read once, so the tokens fly to where the target stood when Play was called, even if it
    // moves during the flight.
    const engine::Vector3 target = entry->TargetTransform->GetTransform().Position();
    for (int i = 0; i < coinsCount; ++i)
    {
        engine::GameObject* token = coinTemplate->Instantiate(parent);
        if (!token)
            continue;
        if (auto* image = token->GetComponent<engine::Image>())
            image->sprite = entry->Sprite;
        engine::Transform& tr = token->GetTransform();
        tr.SetPosition(startPosition);
        tr.SetLocalScale(engine::Vector3::Zero());
        // The two offsets are drawn independently, so the burst fills a square, not a circle: with
        // a radius of 80 a token lands up to 80 away on each axis.
        const float dx = engine::Random::Range(-flyingCoinsJumpRadius, flyingCoinsJumpRadius);
        const float dy = engine::Random::Range(-flyingCoinsJumpRadius, flyingCoinsJumpRadius);
        const engine::Vector3 burst = startPosition + engine::Vector3{dx, dy, 0.0f};
        sequence.Insert(
            0.0f, engine::Tweens::Scale(tr, 1.0f, spawnCoinsDuration).SetEase(engine::EaseType::OutBack));
        sequence.Insert(0.0f, engine::Tweens::Jump(tr, burst, flyingCoinsJumpPower, 1, spawnCoinsDuration)
                                  .SetEase(engine::EaseType::OutQuad));
        // Insert times count from the start of the sequence, so the flight begins where the burst
        // ends: with the default durations it runs from 0.75 s to 1.5 s.
        sequence.Insert(spawnCoinsDuration,
                        engine::Tweens::Move(tr, target, flyingCoinsDuration).SetEase(flyingCoinsEase));
        sequence.Insert(
            spawnCoinsDuration,
            engine::Tweens::Scale(tr, 0.6f, flyingCoinsDuration).SetEase(engine::EaseType::InQuad));
        // The token may be destroyed elsewhere before the timeline gets to the callback; the Ref
        // then tests false and nothing is destroyed twice.
        engine::Ref<engine::GameObject> held = token;
        sequence.InsertCallback(spawnCoinsDuration + flyingCoinsDuration,
                                [held]
                                {
                                    if (held)
                                        engine::GameObject::Destroy(held.Get());
                                });
    }
    sequence.OnComplete(std::move(onComplete));
}

}  // namespace game
