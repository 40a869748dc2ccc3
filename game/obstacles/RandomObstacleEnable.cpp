/*
 * Draws how many obstacles to switch on, shuffles the slots of the group, then activates the first
 * ones in that order and deactivates the others. OnStart hooks Randomize to the slingshot event,
 * and OnDestroy unhooks it because the listener captures this. Each draw sets every assigned
 * obstacle one way or the other, so nothing carries over from the draw before.
 */
#include "game/obstacles/RandomObstacleEnable.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/run/GameManager.h"

namespace game
{

void RandomObstacleEnable::Reflect(engine::TypeBuilder<RandomObstacleEnable>& t)
{
    t.Name("game::RandomObstacleEnable").Base<engine::Component>();
    t.Field("obstacles", &RandomObstacleEnable::obstacles);
    t.Field("minEnabled", &RandomObstacleEnable::minEnabled);
    t.Field("maxEnabled", &RandomObstacleEnable::maxEnabled);
    t.Method("Randomize", &RandomObstacleEnable::Randomize);
}

void RandomObstacleEnable::OnStart()
{
    if (GameManager* manager = GameManager::Instance.Get())
        slingshotListener = manager->onSlingshotEnter.AddListener([this] { Randomize(); });
}

void RandomObstacleEnable::OnDestroy()
{
    if (GameManager* manager = GameManager::Instance.Get(); manager && slingshotListener != 0)
        manager->onSlingshotEnter.RemoveListener(slingshotListener);
    slingshotListener = 0;
}

void RandomObstacleEnable::Randomize()
{
    const int n = static_cast<int>(obstacles.size());
    if (n == 0)
        return;
    int lo = minEnabled;
    int hi = maxEnabled;
    if (lo > hi)
    {
        engine::Log::Warning(
            "[RandomObstacleEnable] minEnabled {0} > maxEnabled {1}: drawing from [{1}, {0}]", lo, hi);
        std::swap(lo, hi);
    }
    // The + 1 lets hi itself be drawn. With 2 and 5 the count is 2 to 5, and in a group of three a
    // drawn 5 is cut to 3.
    const int k = std::clamp(engine::Random::Range(lo, hi + 1), 0, n);

    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates shuffle: position i swaps with one of 0..i, itself included, so no order is
    // favoured.
    for (int i = n - 1; i >= 1; --i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(engine::Random::Range(0, i + 1))]);

    for (int slot = 0; slot < n; ++slot)
        if (engine::GameObject* obstacle =
                obstacles[static_cast<size_t>(order[static_cast<size_t>(slot)])].Get())
            obstacle->SetActive(slot < k);
    engine::Log::Info("RandomObstacleEnable: включено {0} из {1}", k, n);
}

}  // namespace game
