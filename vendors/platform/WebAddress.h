// WebAddress: whether a text is an http(s) address a browser may be given.
#pragma once

#include <string_view>

namespace vendors
{

// True for "http://" and "https://" addresses (scheme in any case) with a host part and no control
// characters or blanks.
bool IsWebAddress(std::string_view url);

}  // namespace vendors
