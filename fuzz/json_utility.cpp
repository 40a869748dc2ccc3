// The SDK's JSON reader on any text, then the writer on what it read: only the reader's documented number
// errors may leave it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "sdk/core/utils/JsonUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tarvel::JsonValue value;
    try
    {
        value = tarvel::JsonUtility::Deserialize(text);
    }
    catch (const std::invalid_argument&)
    {
        return 0;  // a bad number: the documented format error
    }
    catch (const std::out_of_range&)
    {
        return 0;  // the documented overflow error
    }
    // Written floats may use an exponent form the reader refuses by design, so only the writing is checked.
    tarvel::JsonUtility::Serialize(value);
    return 0;
}
