/*
 * An address is judged by its shape alone, and nothing is resolved or decoded.
 */
#include "vendors/platform/WebAddress.h"

#include <cctype>

namespace vendors
{

namespace
{

// The prefix must be lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url)
{
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !rest.empty() && rest.front() != '/';
}

}  // namespace vendors
