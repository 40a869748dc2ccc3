// MissionText: the blank test shared by mission ids, type ids and progress keys.
#pragma once

#include <string_view>

namespace game
{

inline bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace game
