// PlayCountEnabler: shows its targets only once the player has launched enough runs; decided when
// enabled (at the next scheduler step while the run controller is still missing).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class PlayCountEnabler : public engine::Component
{
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    int needAttempts = 1;  // runs launched before the targets show

    static void Reflect(engine::TypeBuilder<PlayCountEnabler>& t);

protected:
    void OnEnable() override;

private:
    void Apply();
};

}  // namespace game
