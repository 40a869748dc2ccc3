// IAdHelper: the platform helper through which the mediation SDK's ad objects are destroyed; made once by
// the mediation service's start-up and kept in the SDK container for the ad modules.
#pragma once

#include <string>

namespace vendors
{

class IAdHelper
{
public:
    virtual ~IAdHelper() = default;
    virtual const std::string& NativeClass() const = 0;  // the platform class behind it
};

}  // namespace vendors
