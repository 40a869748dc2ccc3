// InvalidCastError: thrown when an object handed over untyped is not of the type it is bound or read as.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvel
{

class InvalidCastError : public std::runtime_error
{
public:
    InvalidCastError(const std::string& fromType, const std::string& toType)
        : std::runtime_error("Unable to cast object of type '" + fromType + "' to type '" + toType + "'.")
    {
    }
};

}  // namespace tarvel
