// MissionTypeContainer: where the mission screen lays out the rows of one mission type, with the label
// counting down to the type's next reset.
#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionType;

struct MissionTypeContainer
{
    engine::Ref<engine::GameObject> MissionContainer;  // parent of the rows
    engine::Ref<engine::Text> Timer;                   // countdown to the next reset (optional)
    std::shared_ptr<game::MissionType> MissionType;

    static void Reflect(engine::TypeBuilder<MissionTypeContainer>& t);
};

}  // namespace game
