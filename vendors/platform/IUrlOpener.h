// IUrlOpener: the system's handler for web addresses (the system browser).
#pragma once

#include <string>

namespace vendors
{

class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // False when the address was not handed on.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace vendors
