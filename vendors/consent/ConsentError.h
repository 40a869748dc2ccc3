// ConsentError: a failed consent-platform request, as the platform reports it.
#pragma once

#include <string>

namespace vendors
{

struct ConsentError
{
    int code = 0;
    std::string message;
};

}  // namespace vendors
