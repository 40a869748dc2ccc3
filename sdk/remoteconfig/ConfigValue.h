// ConfigValue: one remote-config value as text, with the lenient conversions every reader uses: none
// throws; text that does not fit gives the type's empty value.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

class ConfigValue
{
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : stringValue_(std::move(text)) {}

    const std::string& StringValue() const { return stringValue_; }
    const std::string& ToString() const { return stringValue_; }
    bool BoolValue() const;                   // "true" in any case, blanks around allowed; all else false
    int32_t IntValue() const;                 // invariant number grammar, whole values only; 0 on failure
    int64_t LongValue() const;                // the same, 64-bit
    float FloatValue() const;                 // "," read as "."; 0 on failure or empty text
    double DoubleValue() const;               // the same, 64-bit
    std::vector<uint8_t> BytesValue() const;  // Base64; empty (with an error log) when malformed

    // The member named (exact case) or numbered by the text, or a list of names for flags.
    std::optional<int64_t> GetEnum(const engine::EnumInfo& type) const;
    template <class T>
    T GetEnum() const
    {
        const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<T>();
        std::optional<int64_t> value = info ? GetEnum(*info) : std::nullopt;
        return value ? static_cast<T>(*value) : T{};
    }

    // The invariant-culture "any" number grammar, exposed for the readers that parse remote text alike.
    static std::optional<int64_t> ParseInteger(const std::string& text, int64_t min, int64_t max);
    static std::optional<double> ParseReal(const std::string& text);

private:
    std::string stringValue_;
};

using ConfigMap = std::map<std::string, ConfigValue>;
using ConfigMapPtr = std::shared_ptr<const ConfigMap>;

}  // namespace tarvel
