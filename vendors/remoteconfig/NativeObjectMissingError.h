// NativeObjectMissingError: the remote-config client has no object to answer a query with.
#pragma once

#include <stdexcept>
#include <string>

namespace vendors
{

class NativeObjectMissingError : public std::runtime_error
{
public:
    explicit NativeObjectMissingError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vendors
