#include "engine/base/RecordJson.h"

#include <charconv>

namespace engine
{

double RecordJson::ShortestDouble(float value)
{
    // to_chars/from_chars ignore the process locale, so "0.1" never becomes "0,1".
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double result = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, result);
    return result;
}

}  // namespace engine
