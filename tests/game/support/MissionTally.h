// MissionTally: starts the mission engine with one always-active mission per progress key and a target
// no test reaches, so a test can read back what the game reported.
#pragma once

#include <string_view>

namespace metatest
{

class MissionTally
{
public:
    static void Start();                  // a fresh engine over the tally catalogue
    static int Of(std::string_view key);  // the progress reported for the key since Start
};

}  // namespace metatest
