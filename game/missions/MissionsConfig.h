// MissionsConfig: the mission catalogue: per mission type, how many are active at once, the missions
// always active and the pool the rest are drawn from.
#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/DataAsset.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Mission;
class MissionType;

struct TypeEntry
{
    std::shared_ptr<MissionType> Type;
    int SimultaneousCount = 0;  // missions of this type active at once, guaranteed ones included
    std::vector<std::shared_ptr<Mission>> GuaranteedMissions;  // always active, even beyond the count
    std::vector<std::shared_ptr<Mission>> Missions;            // the pool drawn from

    static void Reflect(engine::TypeBuilder<TypeEntry>& t);
};

class MissionsConfig : public engine::DataAsset
{
public:
    std::vector<TypeEntry> entries;

    const std::vector<TypeEntry>& Entries() const { return entries; }

    static void Reflect(engine::TypeBuilder<MissionsConfig>& t);
};

}  // namespace game
