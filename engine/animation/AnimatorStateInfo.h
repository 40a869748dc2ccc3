// AnimatorStateInfo: what an animator reports about the state it is in.
#pragma once

#include <string>
#include <string_view>

namespace engine
{

struct AnimatorStateInfo
{
    std::string name;             // empty when the animator has no controller or no states
    float normalizedTime = 0.0f;  // passes through the state: 0 at entry, 1 at the end of one pass
    float length = 0.0f;          // one pass (s)
    bool loop = false;

    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

}  // namespace engine
