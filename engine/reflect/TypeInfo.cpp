/*
 * Answers questions about one registered type by walking its base list, looking each base up in
 * TypeRegistry and recursing into it. A base that is not registered contributes nothing beyond its
 * own direct link. Field queries share a flattened list and a name index that are rebuilt lazily
 * when the registry's generation has moved on, while methods, commands and required components are
 * gathered anew on each call. Object creation runs the stored factory and then follows the same
 * base links to adjust the pointer.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

std::vector<const TypeInfo*> TypeInfo::DirectBaseTypes() const
{
    std::vector<const TypeInfo*> out;
    for (const Base& base : bases_)
        if (const TypeInfo* info = TypeRegistry::Find(base.type))
            out.push_back(info);
    return out;
}

bool TypeInfo::IsAssignableTo(std::type_index type) const
{
    if (type == type_)
        return true;
    for (const Base& base : bases_)
    {
        // Compared before the registry lookup, so a direct base matches even when it is not
        // registered itself; going further up needs its TypeInfo.
        if (base.type == type)
            return true;
        if (const TypeInfo* info = TypeRegistry::Find(base.type); info && info->IsAssignableTo(type))
            return true;
    }
    return false;
}

void* TypeInfo::UpcastTo(void* self, std::type_index base) const
{
    if (base == type_)
        return self;
    for (const Base& b : bases_)
    {
        // Each step may shift the address under multiple inheritance, so the recursion must
        // continue from the converted pointer, not from self.
        void* up = b.upcast(self);
        if (b.type == base)
            return up;
        if (const TypeInfo* info = TypeRegistry::Find(b.type))
            if (void* found = info->UpcastTo(up, base))
                return found;
    }
    // A null result also tells the calling level to try its next base.
    return nullptr;
}

void* TypeInfo::CreateAs(std::type_index base) const
{
    // Checked before the factory runs, so a request for an unrelated type constructs nothing.
    if (!factory_ || !IsAssignableTo(base))
        return nullptr;
    void* raw = factory_();
    // The caller owns the result, and Create wraps it in a unique_ptr. If no path is found, the
    // object is destroyed through its original pointer, which is the one destroy_ expects.
    void* up = UpcastTo(raw, base);
    if (!up)
        destroy_(raw);
    return up;
}

void TypeInfo::CollectFields(std::vector<Upcast>& chain, std::vector<FieldView>& out, int depth) const
{
    if (depth > 32)
        return;  // a base cycle in a broken registration; stop rather than recurse forever
    for (const Base& base : bases_)
        if (const TypeInfo* info = TypeRegistry::Find(base.type))
        {
            // The chain holds the casts from the starting type to the current one, in the order
            // they apply. For C deriving from B deriving from A, it is {C to B, B to A} while A's
            // fields are added. Popping afterwards keeps one base's cast out of its sibling's
            // path.
            chain.push_back(base.upcast);
            info->CollectFields(chain, out, depth + 1);
            chain.pop_back();
        }
    // Own fields come after the recursion, which puts the bases' fields first. A base reached by
    // two paths is listed once per path, each with its own chain.
    for (const auto& field : fields_)
        out.emplace_back(*field, *this, chain);
}

void TypeInfo::BuildFieldCache() const
{
    const uint64_t generation = TypeRegistry::Generation();
    // The registry counts from 1 and this cache from 0, so the first call always builds.
    if (cacheGeneration_ == generation)
        return;
    allFields_.clear();
    fieldIndex_.clear();
    std::vector<Upcast> chain;
    CollectFields(chain, allFields_, 0);
    for (size_t i = 0; i < allFields_.size(); ++i)
        fieldIndex_.try_emplace(allFields_[i].Field().Name(),
                                i);  // a subclass's field hides nothing: first wins
    // Set last, so a build cut short by an exception is repeated on the next call.
    cacheGeneration_ = generation;
}

const std::vector<FieldView>& TypeInfo::Fields() const
{
    BuildFieldCache();
    return allFields_;
}

const FieldView* TypeInfo::FindField(std::string_view name) const
{
    BuildFieldCache();
    auto it = fieldIndex_.find(name);
    // The pointer leads into allFields_, so it holds only until a later registration causes a
    // rebuild.
    return it == fieldIndex_.end() ? nullptr : &allFields_[it->second];
}

bool TypeInfo::FieldNamesUnique() const
{
    BuildFieldCache();
    // The index keeps one entry per name: fields a, b, a give 2 entries against 3 fields, hence
    // false.
    return fieldIndex_.size() == allFields_.size();
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view name) const
{
    std::vector<const MethodInfo*> out;
    for (const MethodInfo& m : methods_)
        if (m.Name() == name)
            out.push_back(&m);
    for (const TypeInfo* base : DirectBaseTypes())
        for (const MethodInfo* m : base->FindMethods(name))
            out.push_back(m);
    return out;
}

std::vector<const CommandInfo*> TypeInfo::Commands() const
{
    std::vector<const CommandInfo*> out;
    // Nothing is removed here, so a command redefined by a subclass appears twice, the base's
    // first. FindCommand searches in the opposite order.
    for (const TypeInfo* base : DirectBaseTypes())
        for (const CommandInfo* c : base->Commands())
            out.push_back(c);
    for (const CommandInfo& c : commands_)
        out.push_back(&c);
    return out;
}

const CommandInfo* TypeInfo::FindCommand(std::string_view name) const
{
    // This type's own command wins over a base's of the same name.
    for (const CommandInfo& c : commands_)
        if (c.Name() == name)
            return &c;
    for (const TypeInfo* base : DirectBaseTypes())
        if (const CommandInfo* c = base->FindCommand(name))
            return c;
    return nullptr;
}

std::vector<std::type_index> TypeInfo::RequiredComponents() const
{
    // The first occurrence fixes the position: a base requiring {A, B} and this type requiring {B,
    // C} give {A, B, C}.
    std::vector<std::type_index> out;
    for (const TypeInfo* base : DirectBaseTypes())
        for (std::type_index t : base->RequiredComponents())
            if (std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(t);
    for (std::type_index t : required_)
        if (std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
    return out;
}

const std::any* TypeInfo::Attribute(std::string_view name) const
{
    auto it = attributes_.find(name);
    return it == attributes_.end() ? nullptr : &it->second;
}

}  // namespace engine
