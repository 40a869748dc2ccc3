// TypeKey: the container's identity of a C++ type and its type questions (short and full name, "is
// assignable to" without creating an object, the pointer conversion to a base). Names and assignability
// come from the engine's type registry when the type is registered there; RTTI answers for the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>

namespace tarvel
{

class TypeKey
{
public:
    template <class T>
    static TypeKey Of()
    {
        static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "bind unqualified types");
        return TypeKey(&Descriptor<T>::kInstance);
    }

    const std::type_info& Info() const { return *descriptor_->info; }
    std::string ShortName() const { return ShortNameOf(*descriptor_->info); }  // no namespace
    std::string FullName() const { return FullNameOf(*descriptor_->info); }    // with namespace

    // True when a T* converts to a target* (same type or a public, unambiguous base), decided on types.
    bool IsAssignableTo(TypeKey target) const;
    // Converts a pointer to an object of this exact type into a pointer to `target`; nullptr when the
    // types are not assignable.
    void* UpCast(void* object, TypeKey target) const;

    // Names of any type, including the dynamic type of an object (typeid(*object)).
    static std::string ShortNameOf(const std::type_info& type);
    static std::string FullNameOf(const std::type_info& type);

    bool operator==(const TypeKey& other) const { return descriptor_ == other.descriptor_; }
    std::size_t Hash() const { return std::hash<const void*>()(descriptor_); }

private:
    // A thrown T* is caught by a handler of any base pointer type: this is how a pointer is converted to
    // a base known only at run time, and how "assignable" is answered for types the registry lacks. Where
    // the runtime lets its handler match be asked directly, that is done instead of a throw.
    using Thrower = void (*)(void* object);
    using Catcher = void* (*)(Thrower thrower, void* object, bool& caught);

    struct DescriptorData
    {
        const std::type_info* info;
        const std::type_info* pointer;  // of T*
        Thrower thrower;
        Catcher catcher;
    };

    template <class T>
    struct Descriptor
    {
        [[noreturn]] static void Throw(void* object) { throw static_cast<T*>(object); }
        static void* Catch(Thrower thrower, void* object, bool& caught)
        {
            try
            {
                thrower(object);
            }
            catch (T* converted)
            {
                caught = true;
                return static_cast<void*>(converted);
            }
            catch (...)
            {
            }
            caught = false;
            return nullptr;
        }
        static inline const DescriptorData kInstance{&typeid(T), &typeid(T*), &Throw, &Catch};
    };

    explicit TypeKey(const DescriptorData* descriptor) : descriptor_(descriptor) {}
    // Converts `object` (of this exact type, or null) to a target pointer as a target* handler would
    // catch it; false when it would not.
    bool ConvertTo(void*& object, TypeKey target) const;

    const DescriptorData* descriptor_;
};

struct TypeKeyHash
{
    std::size_t operator()(const TypeKey& key) const { return key.Hash(); }
};

}  // namespace tarvel
