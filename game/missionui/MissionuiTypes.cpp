/*
 * Hands the mission screen, row, container, toast and chest components to the engine's type
 * registry in one call, with each class's full definition included because the registration
 * template is instantiated here.
 */
#include "game/missionui/MissionuiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/missionui/MissionChestReward.h"
#include "game/missionui/MissionProgressEvents.h"
#include "game/missionui/MissionTypeContainer.h"
#include "game/missionui/MissionUI.h"
#include "game/missionui/MissionView.h"

namespace game
{

void RegisterMissionuiTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<MissionTypeContainer>();
    TypeRegistry::Register<MissionView>();
    TypeRegistry::Register<MissionUI>();
    TypeRegistry::Register<MissionProgressEvents>();
    TypeRegistry::Register<MissionChestReward>();
}

}  // namespace game
