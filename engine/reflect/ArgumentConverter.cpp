/*
 * Unpacks a std::any into int64_t, double or Object* by trying one exact stored type after
 * another, and sorts type_index values into integer and number types.
 */
#include "engine/reflect/ArgumentConverter.h"

namespace engine::detail
{

bool AnyToInt64(const std::any& a, int64_t& out)
{
    // All four types fit in int64_t, so a uint32_t of 4294967295 stays positive.
    if (const auto* v = std::any_cast<int32_t>(&a))
        out = *v;
    else if (const auto* v64 = std::any_cast<int64_t>(&a))
        out = *v64;
    else if (const auto* u = std::any_cast<uint32_t>(&a))
        out = *u;
    else if (const auto* b = std::any_cast<bool>(&a))
        out = *b ? 1 : 0;
    else
        return false;
    return true;
}

// A stored int32_t of 3 returns false and leaves out untouched.
bool AnyToDouble(const std::any& a, double& out)
{
    if (const auto* f = std::any_cast<float>(&a))
        out = *f;
    else if (const auto* d = std::any_cast<double>(&a))
        out = *d;
    else
        return false;
    return true;
}

bool IsIntegerType(std::type_index type)
{
    return type == typeid(int32_t) || type == typeid(int64_t) || type == typeid(uint32_t) ||
           type == typeid(bool);
}

bool IsNumberType(std::type_index type)
{
    return IsIntegerType(type) || type == typeid(float) || type == typeid(double);
}

Object* AnyToObject(const std::any& a, bool& isObject)
{
    // Separates a stored null pointer (true, null) from a value of another type (false, null).
    isObject = true;
    if (const auto* o = std::any_cast<Object*>(&a))
        return *o;
    // any_cast never upcasts, so each pointer type needs its own try.
    if (const auto* g = std::any_cast<GameObject*>(&a))
        return *g;
    if (const auto* c = std::any_cast<Component*>(&a))
        return *c;
    isObject = false;
    return nullptr;
}

}  // namespace engine::detail
