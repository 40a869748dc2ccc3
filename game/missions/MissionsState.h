// MissionsState: the player's stored mission state ("MISSIONS_STATE"): per type, the period in which its
// missions were drawn and each mission's progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

struct MissionProgressState
{
    std::string MissionId;
    int Progress = 0;
    bool Completed = false;
    bool Collected = false;  // only ever true with Completed

    template <class V>
    void Visit(V& v)
    {
        v("MissionId", MissionId);
        v("Progress", Progress);
        v("Completed", Completed);
        v("Collected", Collected);
    }
};

struct MissionTypeState
{
    std::string TypeId;
    std::int64_t PeriodStartTicksUtc = 0;        // UTC ticks of the period the missions were drawn in
    std::vector<MissionProgressState> Missions;  // in draw order

    template <class V>
    void Visit(V& v)
    {
        v("TypeId", TypeId);
        v("PeriodStartTicksUtc", PeriodStartTicksUtc);
        v("Missions", Missions);
    }
};

struct MissionsState
{
    std::vector<MissionTypeState> Types;

    template <class V>
    void Visit(V& v)
    {
        v("Types", Types);
    }
};

}  // namespace game
