// IBrowser: the system's web browser, handed an address to open.
#pragma once

#include <string_view>

namespace vendors
{

class IBrowser
{
public:
    virtual ~IBrowser() = default;
    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace vendors
