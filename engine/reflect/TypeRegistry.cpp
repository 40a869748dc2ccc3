/*
 * Keeps the process-wide tables of registered types and enums and answers lookups by C++ type or
 * by name. Registration has two steps: Add creates the entry so that it can be found by type while
 * its reflect callable runs, and Index then publishes its names. Enums follow the same two steps
 * in tables of their own. The entries are owned by the type-keyed maps, and the name maps and
 * ordered list point into them.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine
{

namespace
{
// is_transparent, together with equal_to<>, lets the string-keyed maps be searched with a
// string_view without building a temporary string.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct RegistryState
{
    // Held by unique_ptr so that a TypeInfo keeps its address when the map rehashes; the other
    // containers store raw pointers to it.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
    std::vector<const TypeInfo*> order;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byFullName;
    // Several types may share a short name; the name then resolves only in full.
    std::unordered_map<std::string, std::vector<const TypeInfo*>, NameHash, std::equal_to<>> byShortName;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::unordered_map<std::string, const EnumInfo*, NameHash, std::equal_to<>> enumsByName;
    uint64_t generation = 1;
};

RegistryState& State()
{
    // Built on first use, so registration also works during static initialization, whatever the
    // order of source files.
    static RegistryState state;
    return state;
}
}  // namespace

std::string TypeRegistry::DemangledName(std::type_index type)
{
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    // The demangler allocates its result with malloc, so it is released with free once the text
    // has been copied; free accepts the null left by a failure.
    std::free(text);
    return name;
}

std::string TypeRegistry::ShortNameOf(std::string_view fullName)
{
    // The last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i)
    {
        const char c = fullName[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':')
        {
            // For "a::B<c::D>" start becomes 3 at the first "::", the one inside the brackets is
            // skipped at depth 1, and the result is "B<c::D>". Without any "::" the whole name is
            // returned.
            start = i + 2;
            ++i;
        }
    }
    return std::string(fullName.substr(start));
}

TypeInfo& TypeRegistry::Add(std::type_index type)
{
    RegistryState& state = State();
    auto info = std::make_unique<TypeInfo>(type);
    // Taken before the move, which leaves info empty. The type must not be present yet, since
    // emplace would discard the new entry; Register checks with Find first.
    TypeInfo& ref = *info;
    state.types.emplace(type, std::move(info));
    state.order.push_back(&ref);
    ++state.generation;
    return ref;
}

void TypeRegistry::Index(TypeInfo& info)
{
    RegistryState& state = State();
    auto [it, inserted] = state.byFullName.try_emplace(info.FullName(), &info);
    if (!inserted && it->second != &info)
        Log::Error("Type name \"" + info.FullName() +
                   "\" is registered for two types; files resolve it to the first");
    // Runs for a duplicate full name too, so the short name then has two entries and stops
    // resolving.
    auto& shortList = state.byShortName[info.Name()];
    shortList.push_back(&info);
    // Counted again after Add because the reflect callable ran in between, and a field list cached
    // during that time may be incomplete.
    ++state.generation;
}

EnumInfo& TypeRegistry::AddEnum(std::type_index type)
{
    auto info = std::make_unique<EnumInfo>(type);
    EnumInfo& ref = *info;
    State().enums.emplace(type, std::move(info));
    return ref;
}

void TypeRegistry::IndexEnum(EnumInfo& info)
{
    // The first enum keeps a name; a later one with the same name stays reachable by type.
    State().enumsByName.try_emplace(info.FullName(), &info);
}

const TypeInfo* TypeRegistry::Find(std::type_index type)
{
    const RegistryState& state = State();
    auto it = state.types.find(type);
    return it == state.types.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name)
{
    const RegistryState& state = State();
    if (auto it = state.byFullName.find(name); it != state.byFullName.end())
        return it->second;
    // With a::Settings and b::Settings registered, "Settings" finds nothing, while either full
    // name still resolves.
    if (auto it = state.byShortName.find(name); it != state.byShortName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const TypeInfo* TypeRegistry::Of(const Object& object)
{
    // typeid gives the exact dynamic type, so an unregistered subclass yields nullptr even when
    // its base is registered.
    return Find(typeid(object));
}

const TypeInfo* TypeRegistry::Of(const Asset& asset)
{
    return Find(typeid(asset));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type)
{
    const RegistryState& state = State();
    auto it = state.enums.find(type);
    return it == state.enums.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnumByName(std::string_view name)
{
    const RegistryState& state = State();
    auto it = state.enumsByName.find(name);
    return it == state.enumsByName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::Types()
{
    // Returns a copy, so a caller may register more types while looping over it.
    return State().order;
}

uint64_t TypeRegistry::Generation()
{
    return State().generation;
}

}  // namespace engine
