/*
 * Percent-encodes text byte by byte and joins encoded pairs into a query. Both public builders go
 * through the same append routine, so keys, values and single components follow identical rules.
 */
#include "engine/base/UrlEncoding.h"

namespace engine
{

namespace
{

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

void UrlEncoding::AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text)
    {
        // The unsigned cast keeps bytes from 0x80 up non-negative, so the shift below gives a
        // table index of 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
        {
            out += c;
        }
        else
        {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

std::string UrlEncoding::EscapeDataString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

std::string UrlEncoding::EncodeQuery(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string out;
    for (const auto& [key, value] : pairs)
    {
        // Even an empty key and value write "=", so the text is empty only before the first pair.
        if (!out.empty())
        {
            out += '&';
        }
        AppendEscaped(out, key);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

}  // namespace engine
