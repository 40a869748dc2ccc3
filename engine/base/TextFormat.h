// Composite formatting of authored texts and log lines: "{index[,alignment][:format]}" with "{{" "}}"
// escapes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/FormatArg.h"

namespace engine
{

class TextFormat
{
public:
    // A malformed format returns the text unchanged and logs one error; never throws.
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    static std::string Format(std::string_view format, const std::vector<FormatArg>& args)
    {
        return Format(format, std::span<const FormatArg>(args));
    }
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0)
        {
            return Format(format, std::span<const FormatArg>());
        }
        else
        {
            const FormatArg list[] = {FormatArg(args)...};
            return Format(format, std::span<const FormatArg>(list));
        }
    }

    // Appends to out (reusing its capacity); false when the format is malformed (raw text appended, error
    // logged).
    static bool FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

    // One value with a format specifier such as "F1", "N0", "D3", "00" or "" (what "{0:spec}" produces);
    // a specifier that does not fit the value logs an error and gives the value's default text.
    static std::string FormatValue(const FormatArg& value, std::string_view specifier);
};

// A text made from a few values, made again only when one of them differs from the last call's: a label
// showing a countdown or a percentage changes far less often than it is drawn.
template <class... Keys>
class TextMemo
{
public:
    template <class Make>
    const std::string& Get(Make&& make, const Keys&... keys)
    {
        if (!made_ || keys_ != std::tie(keys...))
        {
            keys_ = std::tuple<Keys...>(keys...);
            text_ = make();
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    std::tuple<Keys...> keys_{};
    std::string text_;
};

}  // namespace engine
