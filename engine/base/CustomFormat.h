// CustomFormat: the pieces shared by the date-time and time-span custom format strings: escaped and
// quoted literals, and runs of one pattern letter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

class CustomFormat
{
public:
    // At format[i] a backslash escape or a quoted literal is copied to out and i moves past it (true);
    // anything else leaves both alone (false). A dangling escape or an unclosed quote throws
    // std::invalid_argument naming the format kind ("date-time", "time span").
    static bool AppendLiteral(std::string_view format, std::size_t& i, std::string& out,
                              std::string_view kind);
    // How many times format[at] repeats from at on.
    static int RunLength(std::string_view format, std::size_t at);
    [[noreturn]] static void ThrowBadFormat(std::string_view kind, std::string_view format,
                                            std::string_view why);
};

}  // namespace engine
