// RandomObstacleEnable: switches on a random subset of a group of obstacles at every slingshot entry, so
// each run meets a new draw (the level shows its authored set until the first one).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RandomObstacleEnable : public engine::Component
{
public:
    std::vector<engine::Ref<engine::GameObject>> obstacles;  // the group; empty slots are skipped
    int minEnabled = 2;                                      // fewest switched on per run
    int maxEnabled = 5;                                      // most switched on per run

    void Randomize();

    static void Reflect(engine::TypeBuilder<RandomObstacleEnable>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::ListenerId slingshotListener = 0;
};

}  // namespace game
