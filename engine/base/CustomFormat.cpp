#include "engine/base/CustomFormat.h"

#include <stdexcept>

namespace engine
{

bool CustomFormat::AppendLiteral(std::string_view format, std::size_t& i, std::string& out,
                                 std::string_view kind)
{
    const char c = format[i];
    if (c == '\\')
    {
        if (i + 1 >= format.size())
            ThrowBadFormat(kind, format, "dangling escape");
        out += format[i + 1];
        i += 2;
        return true;
    }
    if (c == '\'' || c == '"')
    {
        const auto close = format.find(c, i + 1);
        if (close == std::string_view::npos)
            ThrowBadFormat(kind, format, "unclosed quote");
        out.append(format.substr(i + 1, close - i - 1));
        i = close + 1;
        return true;
    }
    return false;
}

int CustomFormat::RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return static_cast<int>(end - at);
}

void CustomFormat::ThrowBadFormat(std::string_view kind, std::string_view format, std::string_view why)
{
    throw std::invalid_argument(std::string(kind) + " format \"" + std::string(format) +
                                "\": " + std::string(why));
}

}  // namespace engine
