// IValuesGetter: typed reads of remote-config values by key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

class IValuesGetter
{
public:
    virtual ~IValuesGetter() = default;

    virtual bool GetBool(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual int32_t GetInt(const std::string& key) = 0;
    virtual int64_t GetLong(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual double GetDouble(const std::string& key) = 0;
    virtual std::vector<uint8_t> GetBytes(const std::string& key) = 0;
    // The member of `type` the value names or numbers; none when it names no member.
    virtual std::optional<int64_t> GetEnum(const std::string& key, const engine::EnumInfo& type) = 0;

    // T's zero value when the value names no member of T (or T is not registered).
    template <class T>
    T GetEnum(const std::string& key)
    {
        const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<T>();
        if (!info)
            return T{};
        std::optional<int64_t> value = GetEnum(key, *info);
        return value ? static_cast<T>(*value) : T{};
    }
};

}  // namespace tarvel
