/*
 * Registers the enums first, then the mission type, the mission, the entry and the catalogue, so
 * that each comes after the mission types its fields use.
 */
#include "game/missions/MissionsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"

namespace game
{

void RegisterMissionsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<ResetPeriod>();
    TypeRegistry::RegisterEnum<MissionRewardType>();
    TypeRegistry::Register<MissionType>();
    TypeRegistry::Register<Mission>();
    TypeRegistry::Register<TypeEntry>();
    TypeRegistry::Register<MissionsConfig>();
}

}  // namespace game
