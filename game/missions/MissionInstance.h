// MissionInstance: a snapshot of one active mission handed to readers and to the progress event.
#pragma once

#include <memory>

namespace game
{

class Mission;

struct MissionInstance
{
    std::shared_ptr<const Mission> Definition;
    int Progress = 0;
    bool Completed = false;
    bool Collected = false;
};

}  // namespace game
