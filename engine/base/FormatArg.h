// One argument of a composite format: a number, bool, text or time span; small, trivially copyable,
// and viewing (not copying) its text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{

class FormatArg
{
public:
    enum class Kind
    {
        Int32,
        Int64,
        UInt32,
        UInt64,
        Float,
        Double,
        Bool,
        Text,
        TimeSpan,
    };

    // A duration in 100 ns ticks; kept apart from any time-span class so text does not depend on clocks.
    struct TimeSpanTicks
    {
        std::int64_t ticks = 0;
    };

    template <std::integral T>
    FormatArg(T value)  // NOLINT(google-explicit-constructor): arguments convert implicitly
    {
        if constexpr (std::same_as<T, bool>)
        {
            kind = Kind::Bool;
            number.b = value;
        }
        else if constexpr (std::is_signed_v<T>)
        {
            kind = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            number.i = static_cast<std::int64_t>(value);
        }
        else
        {
            kind = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            number.u = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(char) = delete;  // a character is not a number: pass a std::string_view
    FormatArg(float value) : kind(Kind::Float) { number.f = value; }
    FormatArg(double value) : kind(Kind::Double) { number.d = value; }
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value)
        : kind(Kind::Text), text(value ? std::string_view(value) : std::string_view())
    {
    }
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}
    // Arguments only view their text: a temporary string would be gone before a stored argument list is
    // used. Keep the string in a variable (the variadic Format and Log calls do that for you).
    FormatArg(std::string&&) = delete;
    FormatArg(TimeSpanTicks value) : kind(Kind::TimeSpan) { number.i = value.ticks; }

    Kind GetKind() const { return kind; }
    std::int64_t AsInt64() const { return number.i; }  // Int32, Int64, TimeSpan (ticks)
    std::uint64_t AsUInt64() const { return number.u; }
    float AsFloat() const { return number.f; }
    double AsDouble() const { return number.d; }
    bool AsBool() const { return number.b; }
    std::string_view AsText() const { return text; }

private:
    union Number
    {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        bool b;
    };

    Kind kind = Kind::Int32;
    Number number{};
    std::string_view text;
};

}  // namespace engine
