// RewardFlyAnimator: bursts a few UI tokens out of a screen point and flies them to a currency icon.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "game/rewards/CurrencySprites.h"

namespace engine
{
class Image;
class ObjectTemplate;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RewardFlyAnimator : public engine::Component
{
public:
    static inline engine::Ref<RewardFlyAnimator> Instance;  // the last created instance

    engine::Ref<engine::Image> rewardIcon;  // (required)
    std::vector<CurrencySprites> rewardSprites;
    engine::Ref<engine::Transform> coinsFlyParent;         // (optional)
    std::shared_ptr<engine::ObjectTemplate> coinTemplate;  // an image token (required)
    int flyingCoinsCount = 10;                             // tokens when the caller gives none
    float flyingCoinsJumpPower = 2.0f;                     // of the burst jump
    float spawnCoinsDuration = 0.75f;                      // burst (s)
    float flyingCoinsDuration = 0.75f;                     // flight to the icon (s)
    float flyingCoinsJumpRadius = 80.0f;                   // burst spread (pixels)
    engine::EaseType flyingCoinsEase = engine::EaseType::OutCubic;

    // onComplete always runs once: at once when nothing can fly (also for a currency without sprites),
    // else when the last token has arrived.
    void Play(CurrencyType currencyType, const engine::Vector3& startPosition, int coinsCount,
              std::function<void()> onComplete);

    static void Reflect(engine::TypeBuilder<RewardFlyAnimator>& t);

protected:
    void OnCreate() override;
};

}  // namespace game
