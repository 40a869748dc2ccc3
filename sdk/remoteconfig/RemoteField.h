// RemoteField: one public field of a remote data object, with the remote key it is bound from.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tarvel
{

struct RemoteField
{
    using Target = std::variant<std::string*, int32_t*, int64_t*, bool*, float*, double*>;

    std::string name;  // the field's own name
    std::string key;   // the remote key: an override, else the name
    Target target;
};

}  // namespace tarvel
