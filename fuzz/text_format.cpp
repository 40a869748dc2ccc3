// The composite formatter on any format text with arguments of each kind: a bad format is logged and
// rendered raw, never thrown or crashed on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/LogCapture.h"
#include "engine/base/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    engine::TextFormat::Format(format, 42, -1.5f, 2.25e10, std::string_view("text"), std::int64_t{-7}, true,
                               3u);
    engine::TextFormat::Format(format);
    return 0;
}
