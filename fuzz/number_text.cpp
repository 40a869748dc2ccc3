// Number text on any input: parsing never fails loudly, and a parsed number's shortest text parses back to
// it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using engine::NumberText;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    // The parse results are ignored here: these calls only have to return on arbitrary bytes.
    NumberText::TryParseInt32(text, i32);
    NumberText::TryParseInt64(text, i64);
    NumberText::ParseInt64OrZero(text);
    NumberText::TrimWhiteSpace(text);
    float f = 0.0f;
    // Infinity and NaN are skipped; NaN never equals itself, so the exact comparison below would
    // abort on it.
    if (NumberText::TryParseFloat(text, f) && std::isfinite(f))
    {
        float back = 0.0f;
        if (!NumberText::TryParseFloat(NumberText::ToShortestString(f), back) || back != f)
            std::abort();
    }
    double d = 0.0;
    if (NumberText::TryParseDouble(text, d) && std::isfinite(d))
    {
        double back = 0.0;
        if (!NumberText::TryParseDouble(NumberText::ToShortestString(d), back) || back != d)
            std::abort();
        // The remainder keeps the second argument within 0 to 15, so a 35-byte input passes 3.
        NumberText::RoundHalfAwayFromZero(d, static_cast<int>(size % 16));
    }
    return 0;
}
