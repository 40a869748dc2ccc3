// FieldInfo: one registered field (member, static or property) with its type, tool hints and accessors.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/reflect/FieldKind.h"
#include "engine/reflect/ValueType.h"

namespace engine
{

// `self` is always a pointer to the declaring type (TypeInfo::Fields() adjusts for subclasses); static
// fields ignore it.
class FieldInfo
{
public:
    FieldInfo(std::string name, const ValueType& type) : name_(std::move(name)), type_(&type) {}

    const std::string& Name() const { return name_; }
    const ValueType& Type() const { return *type_; }
    FieldKind Kind() const { return type_->kind; }

    bool IsStatic() const { return static_; }
    bool IsProperty() const { return !address_; }
    bool IsHidden() const { return hidden_; }        // stored, but not shown by tools
    bool IsLayerMask() const { return layerMask_; }  // an int32 bit set of layers 0..31
    bool HasRange() const { return hasRange_; }      // tools clamp to it; data outside still loads
    double RangeMin() const { return rangeMin_; }
    double RangeMax() const { return rangeMax_; }
    const std::string& Tooltip() const { return tooltip_; }
    // The remote-configuration key that replaces the name, or empty.
    const std::string& RemoteKey() const { return remoteKey_; }
    const std::string& RemoteKeyOrName() const { return remoteKey_.empty() ? name_ : remoteKey_; }

    // The value's address, or nullptr for a property.
    void* Address(void* self) const { return address_ ? address_(self) : nullptr; }
    const void* Address(const void* self) const { return Address(const_cast<void*>(self)); }
    // Copies the value out of / into the object; `value` points at a value of Type().
    void GetValue(const void* self, void* value) const;
    void SetValue(void* self, const void* value) const;

    template <class V>
    std::optional<V> Get(const void* self) const
    {
        if (type_->cppType != typeid(V))
            return std::nullopt;
        V value{};
        GetValue(self, &value);
        return value;
    }
    // False (nothing changed) when V is not the field's type.
    template <class V>
    bool Set(void* self, const V& value) const
    {
        if (type_->cppType != typeid(V))
            return false;
        SetValue(self, &value);
        return true;
    }
    std::optional<int64_t> GetEnumValue(const void* self) const;
    bool SetEnumValue(void* self, int64_t value) const;

    // Registration (TypeBuilder and FieldBuilder).
    void SetAccess(std::function<void*(void*)> address) { address_ = std::move(address); }
    void SetPropertyAccess(std::function<void(const void*, void*)> get,
                           std::function<void(void*, const void*)> set)
    {
        get_ = std::move(get);
        set_ = std::move(set);
    }
    void SetStatic(bool isStatic) { static_ = isStatic; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetLayerMask(bool layerMask) { layerMask_ = layerMask; }
    void SetRange(double min, double max)
    {
        hasRange_ = true;
        rangeMin_ = min;
        rangeMax_ = max;
    }
    void SetTooltip(std::string tooltip) { tooltip_ = std::move(tooltip); }
    void SetRemoteKey(std::string key) { remoteKey_ = std::move(key); }

private:
    std::string name_;
    const ValueType* type_;
    std::function<void*(void*)> address_;
    std::function<void(const void*, void*)> get_;
    std::function<void(void*, const void*)> set_;
    bool static_ = false;
    bool hidden_ = false;
    bool layerMask_ = false;
    bool hasRange_ = false;
    double rangeMin_ = 0;
    double rangeMax_ = 0;
    std::string tooltip_;
    std::string remoteKey_;
};

}  // namespace engine
