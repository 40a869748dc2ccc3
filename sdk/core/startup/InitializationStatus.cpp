/*
 * Gives log lines a readable status by table lookup, with a range check because an enum can hold
 * an unlisted number.
 */
#include "sdk/core/startup/InitializationStatus.h"

#include <array>
#include <string_view>

namespace tarvel
{

std::string InitializationStatusName(InitializationStatus status)
{
    // Indexed by the enum's value, so the order must follow the enum: 2 gives "Failed", while 7
    // falls through to "7".
    static constexpr std::array<std::string_view, 4> kNames = {"None", "Success", "Failed", "Warning"};
    const int value = static_cast<int>(status);
    if (value >= 0 && value < static_cast<int>(kNames.size()))
    {
        return std::string(kNames[static_cast<size_t>(value)]);
    }
    return std::to_string(value);
}

}  // namespace tarvel
