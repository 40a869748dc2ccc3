// RemoteValueCastError: thrown by GetValue<T> for a type remote config cannot give, or a value that is no T.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvel
{

class RemoteValueCastError : public std::runtime_error
{
public:
    explicit RemoteValueCastError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tarvel
