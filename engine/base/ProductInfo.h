// ProductInfo: the application's product name, as stores and attribution partners know it.
#pragma once

#include <string_view>

namespace engine
{

inline constexpr std::string_view kProductName = "Hillshot";

}  // namespace engine
