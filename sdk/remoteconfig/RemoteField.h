// RemoteField: one public field of a remote data object, with the remote key it is bound from.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine
{
class TypeInfo;
}  // namespace engine

namespace tarvel
{

struct RemoteField
{
    using Target = std::variant<std::string*, int32_t*, int64_t*, bool*, float*, double*>;

    std::string name;  // the field's own name
    std::string key;   // the remote key: an override, else the name
    Target target;

    // The registered fields of `type` (its bases' first, static ones included) of the bindable kinds, on
    // `self`, a pointer to that type. Properties are left out: they are not fields of their own.
    static std::vector<RemoteField> Of(const engine::TypeInfo& type, void* self);
    // The value as the defaults asset writes it: texts as they are, "true"/"false", shortest round-trip
    // numbers.
    static std::string TextOf(const Target& target);
};

}  // namespace tarvel
