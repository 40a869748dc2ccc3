#include "engine/scene/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace engine
{

namespace
{

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 500;

struct Failed
{
};

class Reader
{
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    Json Document()
    {
        Json value = Value(0);
        SkipSpace();
        if (p_ != end_)
            throw Failed{};
        return value;
    }

private:
    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    char Peek()
    {
        SkipSpace();
        if (p_ == end_)
            throw Failed{};
        return *p_;
    }

    void Literal(std::string_view word)
    {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            throw Failed{};
        p_ += word.size();
    }

    Json Value(int depth)
    {
        if (depth > kMaxDepth)
            throw Failed{};
        switch (Peek())
        {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
            {
                Json text(Json::value_t::string);
                String(*text.get_ptr<Json::string_t*>());
                return text;
            }
            case 't':
                Literal("true");
                return Json(true);
            case 'f':
                Literal("false");
                return Json(false);
            case 'n':
                Literal("null");
                return Json(nullptr);
            default:
                return Number();
        }
    }

    Json Object(int depth)
    {
        ++p_;
        Json object(Json::value_t::object);
        if (Peek() == '}')
        {
            ++p_;
            return object;
        }
        // Members gather in a buffer kept per depth and move into a map of exactly their number, without
        // the map's own search per key.
        const auto level = static_cast<size_t>(depth);
        if (members_.size() <= level)
            members_.resize(level + 1);
        members_[level].clear();
        for (;;)
        {
            if (Peek() != '"')
                throw Failed{};
            std::string key;
            String(key);
            if (Peek() != ':')
                throw Failed{};
            ++p_;
            Json value = Value(depth + 1);
            // A repeated key keeps its first place and takes the last value, as the library does.
            auto& members = members_[level];  // looked up again: a nested object may grow members_
            auto same = std::find_if(members.begin(), members.end(),
                                     [&](const auto& member) { return member.first == key; });
            if (same != members.end())
                same->second = std::move(value);
            else
                members.emplace_back(std::move(key), std::move(value));
            const char next = Peek();
            ++p_;
            if (next == '}')
                break;
            if (next != ',')
                throw Failed{};
        }
        auto& members = members_[level];
        auto& out = *object.get_ptr<Json::object_t*>();
        out.reserve(members.size());
        for (auto& [key, value] : members)
            out.Container::emplace_back(std::move(key), std::move(value));
        members.clear();
        return object;
    }

    Json Array(int depth)
    {
        ++p_;
        Json array(Json::value_t::array);
        if (Peek() == ']')
        {
            ++p_;
            return array;
        }
        // A mesh's big arrays hold only numbers: counted first, they are read straight into an array of
        // exactly their size, with no buffer beside it at the peak of a level's load.
        if (const size_t count = CountNumbers(); count > 0)
        {
            auto& out = *array.get_ptr<Json::array_t*>();
            out.reserve(count);
            for (;;)
            {
                SkipSpace();
                ReadNumber([&](auto number) { out.emplace_back(number); });
                const char next = Peek();
                ++p_;
                if (next == ']')
                    return array;
                if (next != ',')
                    throw Failed{};
            }
        }
        // Other items gather in a buffer kept per depth and move into an array of exactly their number:
        // they neither grow by copies nor keep unused room.
        const auto level = static_cast<size_t>(depth);
        if (scratch_.size() <= level)
            scratch_.resize(level + 1);
        scratch_[level].clear();
        for (;;)
        {
            Json item = Value(depth + 1);
            scratch_[level].push_back(std::move(item));  // looked up again: a nested array may grow scratch_
            const char next = Peek();
            ++p_;
            if (next == ']')
                break;
            if (next != ',')
                throw Failed{};
        }
        std::vector<Json>& items = scratch_[level];
        auto& out = *array.get_ptr<Json::array_t*>();
        out.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(out));
        items.clear();
        return array;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // The items of the array starting here when it holds nothing but numbers, else 0 (then, or when the
    // text is malformed, the general reading goes over it and decides).
    size_t CountNumbers() const
    {
        // 1: may stand in a list of numbers, 2: a separator, 3: the end; 0: anything else.
        static constexpr auto kClass = []
        {
            std::array<std::uint8_t, 256> table{};
            for (const char c : std::string_view("0123456789-+.eE \n\r\t"))
                table[static_cast<unsigned char>(c)] = 1;
            table[','] = 2;
            table[']'] = 3;
            return table;
        }();
        size_t commas = 0;
        for (const char* s = p_; s != end_; ++s)
            if (const std::uint8_t kind = kClass[static_cast<unsigned char>(*s)]; kind != 1)
            {
                if (kind != 2)
                    return kind == 3 ? commas + 1 : 0;
                ++commas;
            }
        return 0;
    }

    Json Number()
    {
        Json value;
        ReadNumber([&](auto number) { value = Json(number); });
        return value;
    }

    // One pass over a number, calling `emit` with its int64, uint64 or double. Content files are mostly
    // short decimals ("0.25", "-12.5"): when the digits fit 2^53 and the power of ten is at most 22, both
    // are exact doubles and one multiply or divide rounds correctly, the same value as the full
    // conversion, which the rest still takes.
    template <class Emit>
    void ReadNumber(Emit&& emit)
    {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || !Digit(*p_))
            throw Failed{};
        std::uint64_t mantissa = 0;
        int significant = 0;  // digits from the first non-zero one; past 19 the mantissa stops
        int exponent = 0;
        auto take = [&](char c)
        {
            if (significant == 0 && c == '0')
                return;
            if (++significant <= 19)
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        };
        bool integral = true;
        if (*p_ == '0')
            ++p_;
        else
            for (; p_ != end_ && Digit(*p_); ++p_)
                take(*p_);
        if (p_ != end_ && *p_ == '.')
        {
            integral = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_))
                throw Failed{};
            for (; p_ != end_ && Digit(*p_); ++p_)
            {
                take(*p_);
                if (significant <= 19)
                    --exponent;
            }
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E'))
        {
            integral = false;
            ++p_;
            const bool down = p_ != end_ && *p_ == '-';
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !Digit(*p_))
                throw Failed{};
            int written = 0;
            for (; p_ != end_ && Digit(*p_); ++p_)
                if (written < 100000)
                    written = written * 10 + (*p_ - '0');
            exponent += down ? -written : written;
        }
        const bool whole = significant <= 19;  // every digit is in the mantissa
        // Integers keep their sign class (signed with a minus, else unsigned); out of range they become
        // floating point, as in the library.
        if (integral)
        {
            constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
            if (whole && negative && mantissa <= kMostNegative)
                return emit(mantissa == kMostNegative ? std::numeric_limits<std::int64_t>::min()
                                                      : -static_cast<std::int64_t>(mantissa));
            if (whole && !negative)
                return emit(mantissa);
            if (!negative)
            {
                std::uint64_t value = 0;
                if (std::from_chars(start, p_, value).ec == std::errc())
                    return emit(value);
            }
        }
        if (whole && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22)
        {
            double value = static_cast<double>(mantissa);
            value = exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
            return emit(negative ? -value : value);
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec != std::errc() || result.ptr != p_)
            throw Failed{};  // out of range: the library's own reading decides
        emit(value);
    }

    static void AppendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::uint32_t Hex4()
    {
        if (end_ - p_ < 4)
            throw Failed{};
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const char c = *p_++;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                throw Failed{};
        }
        return code;
    }

    // One well-formed UTF-8 sequence (no overlong form, no surrogate, at most U+10FFFF), copied.
    void Utf8(std::string& out)
    {
        const auto byte = [this](ptrdiff_t i)
        {
            return static_cast<unsigned char>(p_[i]);
        };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        else
            throw Failed{};
        if (end_ - p_ < length || byte(1) < low || byte(1) > high)
            throw Failed{};
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                throw Failed{};
        out.append(p_, static_cast<size_t>(length));
        p_ += length;
    }

    void String(std::string& out)
    {
        ++p_;  // the opening quote
        for (;;)
        {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_)
                throw Failed{};
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"')
            {
                ++p_;
                return;
            }
            if (c < 0x20)
                throw Failed{};
            if (c >= 0x80)
            {
                Utf8(out);
                continue;
            }
            ++p_;  // the backslash
            if (p_ == end_)
                throw Failed{};
            switch (*p_++)
            {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                {
                    std::uint32_t code = Hex4();
                    if (code >= 0xDC00 && code <= 0xDFFF)
                        throw Failed{};
                    if (code >= 0xD800 && code <= 0xDBFF)
                    {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            throw Failed{};
                        p_ += 2;
                        const std::uint32_t second = Hex4();
                        if (second < 0xDC00 || second > 0xDFFF)
                            throw Failed{};
                        code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    throw Failed{};
            }
        }
    }

    const char* p_;
    const char* end_;
    std::vector<std::vector<Json>> scratch_;
    std::vector<std::vector<std::pair<std::string, Json>>> members_;
};

}  // namespace

std::optional<nlohmann::ordered_json> JsonReader::TryParse(std::string_view text)
{
    try
    {
        return Reader(text).Document();
    }
    catch (const Failed&)
    {
        return std::nullopt;
    }
}

}  // namespace engine
