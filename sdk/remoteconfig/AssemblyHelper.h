// AssemblyHelper: finds the remote data classes of the build, the classes deriving directly from
// AbstractRemoteData; the "RemoteDataTypes" resource picks among them by name.
#pragma once

#include <vector>

#include "sdk/remoteconfig/RemoteDataTypes.h"

namespace tarvel
{

class AssemblyHelper
{
public:
    // Every remote data class, in a fixed order. The build links all its code in, so the list is made at
    // compile time: each entry is checked there to derive from AbstractRemoteData of itself.
    static const std::vector<RemoteDataTypes::Type>& GetRemoteDataTypes();
};

}  // namespace tarvel
