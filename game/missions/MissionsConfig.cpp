/*
 * Describes the mission catalogue to the reflection system: a list of entries, each tying a
 * mission type to its active count, its guaranteed missions and its pool.
 */
#include "game/missions/MissionsConfig.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionType.h"

namespace game
{

void TypeEntry::Reflect(engine::TypeBuilder<TypeEntry>& t)
{
    t.Name("game::TypeEntry");
    t.Field("Type", &TypeEntry::Type);
    t.Field("SimultaneousCount", &TypeEntry::SimultaneousCount)
        .Tooltip("active at once, guaranteed included");
    t.Field("GuaranteedMissions", &TypeEntry::GuaranteedMissions).Tooltip("always active");
    t.Field("Missions", &TypeEntry::Missions);
}

void MissionsConfig::Reflect(engine::TypeBuilder<MissionsConfig>& t)
{
    t.Name("game::MissionsConfig").Base<engine::DataAsset>();
    t.Field("entries", &MissionsConfig::entries);
}

}  // namespace game
