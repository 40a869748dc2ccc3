// The scripted-session reader on any text: a script parses or fails with a located message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/LogCapture.h"
#include "engine/session/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    const auto runner = engine::ScriptRunner::FromText(text, "fuzz.txt");
    if (runner->Failed() && runner->Error().rfind("fuzz.txt:", 0) != 0)
        std::abort();  // every parse failure names its line
    return 0;
}
