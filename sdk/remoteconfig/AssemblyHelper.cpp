/*
 * Holds the list of remote data types, built on first use from entries written out by hand; a new
 * data class is found once it is added here.
 */
#include "sdk/remoteconfig/AssemblyHelper.h"

#include <type_traits>

#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/FilterData.h"

namespace tarvel
{

namespace
{
template <class T>
RemoteDataTypes::Type Listed()
{
    // AbstractRemoteData<T> casts itself to T and creates T with make_shared, so a wrong base or
    // an abstract class must stop the build.
    static_assert(std::is_base_of_v<AbstractRemoteData<T>, T> && !std::is_abstract_v<T>,
                  "a remote data class derives from AbstractRemoteData<itself> and can be created");
    return RemoteDataTypes::Of<T>();
}
}  // namespace

const std::vector<RemoteDataTypes::Type>& AssemblyHelper::GetRemoteDataTypes()
{
    static const std::vector<RemoteDataTypes::Type> types = {Listed<AbTestData>(), Listed<FilterData>()};
    return types;
}

}  // namespace tarvel
