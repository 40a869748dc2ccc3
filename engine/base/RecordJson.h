// Maps plain records to compact JSON and back, one member per field in declaration order.
//
// A record lists its fields once, in order:
//     struct MissionProgressState
//     {
//         std::string MissionId;
//         std::int64_t Progress = 0;
//         bool Completed = false;
//         template <class V>
//         void Visit(V& v) { v("MissionId", MissionId); v("Progress", Progress); v("Completed", Completed); }
//     };
// Field types: bool, integers (64-bit written as exact digits), float, double, std::string, nested records
// and std::vector of any of these. Reading: a missing member keeps the field's default, an unknown member
// is ignored, anything else that does not fit is an error naming the member.
// JSON has no non-finite numbers: a NaN or infinite float or double is written as the string "NaN",
// "Infinity" or "-Infinity", and read back from it. A number beyond the field's range (4e38 for a float,
// 1e400 for a double) is refused on reading rather than turned into infinity.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/RecordJsonError.h"

namespace engine
{

class RecordJson
{
    struct FieldProbe
    {
        template <class F>
        void operator()(std::string_view, F&)
        {
        }
    };

public:
    template <class T>
    static constexpr bool kIsRecord = requires(T& record, FieldProbe& probe)
    {
        record.Visit(probe);
    };

    template <class T>
    requires kIsRecord<T>
    static std::string ToJson(const T& record) { return ToValue(record).dump(); }

    // No throw: false with a message (member path and reason) on failure; `record` is untouched then.
    template <class T>
    requires kIsRecord<T>
    static bool TryFromJson(std::string_view text, T& record, std::string& error)
    {
        nlohmann::json document;
        try
        {
            document = nlohmann::json::parse(text.begin(), text.end());
        }
        catch (const nlohmann::json::exception& parseError)
        {
            error = parseError.what();
            return false;
        }
        T result{};
        std::string path = "$";
        if (!Read(document, result, path, error))
        {
            return false;
        }
        record = std::move(result);
        return true;
    }

    template <class T>
    requires kIsRecord<T>
    static T FromJson(std::string_view text)
    {
        T record{};
        std::string error;
        if (!TryFromJson(text, record, error))
        {
            throw RecordJsonError(error);
        }
        return record;
    }

private:
    using Ordered = nlohmann::ordered_json;

    template <class T>
    static Ordered ToValue(const T& value)
    {
        if constexpr (kIsRecord<T>)
        {
            Ordered object = Ordered::object();
            auto writer = [&object](std::string_view name, const auto& field)
            {
                object[std::string(name)] = ToValue(field);
            };
            // Visit is not const so one list serves reading and writing; the writer only reads.
            const_cast<T&>(value).Visit(writer);
            return object;
        }
        else if constexpr (std::floating_point<T>)
        {
            if (!std::isfinite(value))
            {
                return Ordered(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
            }
            if constexpr (std::same_as<T, float>)
            {
                // Through the shortest float text, so 0.1f is written "0.1" and not as its double expansion.
                return Ordered(ShortestDouble(value));
            }
            else
            {
                return Ordered(static_cast<double>(value));
            }
        }
        else if constexpr (std::same_as<T, bool> || std::integral<T> || std::same_as<T, std::string>)
        {
            return Ordered(value);
        }
        else if constexpr (requires { typename T::value_type; } &&
                           std::same_as<T, std::vector<typename T::value_type>>)
        {
            Ordered array = Ordered::array();
            for (const auto& element : value)
            {
                array.push_back(ToValue(static_cast<const typename T::value_type&>(element)));
            }
            return array;
        }
        else
        {
            static_assert(sizeof(T) == 0, "RecordJson: unsupported field type");
        }
    }

    static double ShortestDouble(float value);  // the double whose shortest text is the float's
    static std::string_view TypeName(const nlohmann::json& value) { return value.type_name(); }
    static bool Mismatch(const nlohmann::json& value, std::string_view expected, const std::string& path,
                         std::string& error)
    {
        error = path + ": expected " + std::string(expected) + ", got " + std::string(TypeName(value));
        return false;
    }

    template <class T>
    static bool Read(const nlohmann::json& value, T& out, std::string& path, std::string& error)
    {
        if constexpr (kIsRecord<T>)
        {
            if (!value.is_object())
            {
                return Mismatch(value, "an object", path, error);
            }
            bool ok = true;
            auto reader = [&](std::string_view name, auto& field)
            {
                if (!ok)
                {
                    return;
                }
                const auto member = value.find(name);
                if (member == value.end())
                {
                    return;  // keeps the field's default
                }
                const std::size_t length = path.size();
                path.append(".").append(name);
                ok = Read(*member, field, path, error);
                path.resize(length);
            };
            out.Visit(reader);
            return ok;
        }
        else if constexpr (std::same_as<T, bool>)
        {
            if (!value.is_boolean())
            {
                return Mismatch(value, "true or false", path, error);
            }
            out = value.get<bool>();
            return true;
        }
        else if constexpr (std::integral<T>)
        {
            if (!value.is_number_integer())
            {
                return Mismatch(value, "an integer", path, error);
            }
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                    : std::in_range<T>(value.get<std::int64_t>());
            if (!fits)
            {
                error = path + ": " + value.dump() + " is out of range";
                return false;
            }
            out = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                             : static_cast<T>(value.get<std::int64_t>());
            return true;
        }
        else if constexpr (std::floating_point<T>)
        {
            if (value.is_string())
            {
                const std::string& text = value.get_ref<const std::string&>();
                if (text == "NaN")
                {
                    out = std::numeric_limits<T>::quiet_NaN();
                }
                else if (text == "Infinity" || text == "-Infinity")
                {
                    out = text[0] == '-' ? -std::numeric_limits<T>::infinity()
                                         : std::numeric_limits<T>::infinity();
                }
                else
                {
                    return Mismatch(value, "a number, \"NaN\", \"Infinity\" or \"-Infinity\"", path, error);
                }
                return true;
            }
            if (!value.is_number())
            {
                return Mismatch(value, "a number", path, error);
            }
            const double number = value.get<double>();
            // Doubles at or past this round to float infinity.
            constexpr double kFloatOverflow = 0x1.ffffffp127;
            if (!std::isfinite(number) || (std::same_as<T, float> && std::fabs(number) >= kFloatOverflow))
            {
                error = path + ": " + value.dump() + " is out of range for a " +
                        (std::same_as<T, float> ? "float" : "double");
                return false;
            }
            out = static_cast<T>(number);
            return true;
        }
        else if constexpr (std::same_as<T, std::string>)
        {
            if (!value.is_string())
            {
                return Mismatch(value, "a string", path, error);
            }
            out = value.get<std::string>();
            return true;
        }
        else if constexpr (requires { typename T::value_type; } &&
                           std::same_as<T, std::vector<typename T::value_type>>)
        {
            if (!value.is_array())
            {
                return Mismatch(value, "an array", path, error);
            }
            T result;
            result.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
            {
                typename T::value_type element{};
                const std::size_t length = path.size();
                path.append("[").append(std::to_string(i)).append("]");
                const bool ok = Read(value[i], element, path, error);
                path.resize(length);
                if (!ok)
                {
                    return false;
                }
                result.push_back(std::move(element));
            }
            out = std::move(result);
            return true;
        }
        else
        {
            static_assert(sizeof(T) == 0, "RecordJson: unsupported field type");
        }
    }
};

}  // namespace engine
