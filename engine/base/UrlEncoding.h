// Percent-encoding of URI components and "key=value&key=value" query texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class UrlEncoding
{
public:
    // Keeps A-Z a-z 0-9 - _ . ~ and writes every other byte of the UTF-8 text as %XX (upper-case hex).
    static std::string EscapeDataString(std::string_view text);
    static void AppendEscaped(std::string& out, std::string_view text);
    // Escaped keys and values as "k=v" pairs joined by "&", in the given order.
    static std::string EncodeQuery(const std::vector<std::pair<std::string, std::string>>& pairs);
};

}  // namespace engine
