// Thrown by RecordJson::FromJson when the text is not JSON or does not fit the record's fields.
#pragma once

#include <stdexcept>

namespace engine
{

class RecordJsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
