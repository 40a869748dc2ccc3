// JsonScanner: the pieces shared by the content readers that go over JSON text once: white space,
// literals, numbers in the classes the general library gives them, and strings checked and decoded.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Utf16.h"

namespace engine
{

// Thrown on anything a reader does not accept; the caller hands the text to the general reader.
struct JsonScanFailed
{
};

class JsonScanner
{
public:
    explicit JsonScanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

protected:
    static std::uint64_t Load8(const char* at)
    {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    static bool Space(char c)
    {
        constexpr std::uint64_t kSpaces = (1ull << ' ') | (1ull << '\n') | (1ull << '\r') | (1ull << '\t');
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' && ((kSpaces >> byte) & 1) != 0;
    }

    // Files written by the tools indent with runs of spaces after a line break: such a run shorter than eight
    // takes one step; the single spaces between items take none of that.
    void SkipSpace()
    {
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
        while (p_ != end_ && Space(*p_))
            if (*p_++ == '\n')
                while (end_ - p_ >= 8)
                {
                    // The first byte that is not a space, counted from the low end (the first in memory).
                    const std::uint64_t others = Load8(p_) ^ kEightSpaces;
                    if (others != 0)
                    {
                        p_ += std::countr_zero(others) / 8;
                        break;
                    }
                    p_ += 8;
                }
    }

    // Where the run of plain string bytes from `at` ends (at a quote, a backslash, a control or a non-ASCII
    // byte): eight bytes at a time, byte by byte only near the end of the text.
    const char* PlainRun(const char* at) const
    {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        const auto zeroByte = [](std::uint64_t v)
        {
            return (v - kOnes) & ~v & kHigh;
        };
        while (end_ - at >= 8)
        {
            const std::uint64_t word = Load8(at);
            const std::uint64_t stops = zeroByte(word ^ (kOnes * '"')) | zeroByte(word ^ (kOnes * '\\')) |
                                        ((word - kOnes * 0x20) & ~word & kHigh) | (word & kHigh);
            // The lowest flagged byte is a true stop: the tests flag falsely only above one.
            if (stops != 0)
                return at + std::countr_zero(stops) / 8;
            at += 8;
        }
        while (at != end_ && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
               static_cast<unsigned char>(*at) < 0x80)
            ++at;
        return at;
    }

    char Peek()
    {
        SkipSpace();
        if (p_ == end_)
            throw JsonScanFailed{};
        return *p_;
    }

    void Literal(std::string_view word)
    {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            throw JsonScanFailed{};
        p_ += word.size();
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

    // The run of digits from `s` appended to `value` (which wraps past 19 digits: callers then read the
    // number again digit by digit), with `s` moved past it; the count of digits. The first two byte by byte
    // (most of a scene's numbers are that short), the rest of a long run (mesh data) eight at a time while
    // eight bytes of text are left.
    int Digits(const char*& s, std::uint64_t& value) const
    {
        int count = 0;
        for (; count < 2 && s != end_ && Digit(*s); ++s, ++count)
            value = value * 10 + static_cast<std::uint64_t>(*s - '0');
        if (count < 2)
            return count;
        while (end_ - s >= 8)
        {
            const std::uint64_t word = DigitWord(s);
            const int run = DigitRun(word);
            if (run == 0)
                return count;
            value = value * kScale[run] + DigitValue(word, run);
            s += run;
            count += run;
            if (run < 8)
                return count;
        }
        for (; s != end_ && Digit(*s); ++s, ++count)
            value = value * 10 + static_cast<std::uint64_t>(*s - '0');
        return count;
    }

    // One pass over a number, calling `emit` with its int64, uint64 or double. Content files are mostly
    // short decimals ("0.25", "-12.5"): when the digits fit 2^53 and the power of ten is at most 22, both
    // are exact doubles and one multiply or divide rounds correctly, the same value as the full
    // conversion, which the rest still takes.
    template <class Emit>
    void ReadNumber(Emit&& emit)
    {
        if (end_ - p_ >= kQuickRoom && QuickNumber(p_, emit))
            return;
        if (!ShortNumber(emit))
            LongNumber(emit);
    }

    // The text QuickNumber may look at past a number's start.
    static constexpr std::ptrdiff_t kQuickRoom = 40;

    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

    // Eight bytes of text from `s`, each less '0': a digit leaves 0..9.
    static std::uint64_t DigitWord(const char* s) { return Load8(s) - 0x3030303030303030ull; }

    // How many of the eight bytes (each less '0') are digits before the first that is not one: the first
    // byte of 10 or more ends the run (a carry out of such a byte can only flag bytes after it).
    static int DigitRun(std::uint64_t word)
    {
        const std::uint64_t stops = ((word + 0x7676767676767676ull) | word) & 0x8080808080808080ull;
        return stops == 0 ? 8 : std::countr_zero(stops) / 8;
    }

    // The first `run` (1..8) digits of the bytes (each less '0') as a number: the run's digits moved to the
    // top bytes, zeros below them, then combined in pairs, fours and eights.
    static std::uint64_t DigitValue(std::uint64_t word, int run)
    {
        std::uint64_t v = run == 8 ? word : word << (64 - 8 * run);
        v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
        v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
        return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
    }

    // The forms of mesh and scene numbers ("0", "-12", "12345", "-0.54874843", "1.4305115e-05") with at least
    // kQuickRoom bytes of text from `at`, one word of digits at a time with no test for the end: at most
    // seven integer digits, sixteen of fraction, a mantissa within 2^53 and a power of ten within 22, so that
    // one multiply or divide of exact doubles rounds as the full conversion does. False, with `at` unmoved
    // and nothing emitted, for anything else (ShortNumber and LongNumber decide those, errors included).
    template <class Emit>
    [[gnu::always_inline]] static bool QuickNumber(const char*& at, Emit& emit)
    {
        const char* s = at;
        const bool negative = *s == '-';
        s += negative ? 1 : 0;
        std::uint64_t word = DigitWord(s);
        const int digits = DigitRun(word);
        if (digits == 0 || digits == 8 || (digits > 1 && *s == '0'))
            return false;
        // Lists of indices and weights are mostly one digit each.
        std::uint64_t value = digits == 1 ? (word & 0xFF) : DigitValue(word, digits);
        s += digits;
        int fraction = 0;
        if (*s == '.')
        {
            ++s;
            word = DigitWord(s);
            int run = DigitRun(word);
            if (run == 0)
                return false;
            value = value * kScale[run] + DigitValue(word, run);
            s += run;
            fraction = run;
            if (run == 8)
            {
                word = DigitWord(s);
                run = DigitRun(word);
                if (run == 8 || digits + fraction + run > 19)
                    return false;
                if (run > 0)
                {
                    value = value * kScale[run] + DigitValue(word, run);
                    s += run;
                    fraction += run;
                }
            }
        }
        if (*s == 'e' || *s == 'E')
        {
            // Exponents of one to three digits; the double is the mantissa scaled once.
            ++s;
            const bool down = *s == '-';
            s += (*s == '-' || *s == '+') ? 1 : 0;
            word = DigitWord(s);
            const int run = DigitRun(word);
            if (run == 0 || run > 3 || value > (std::uint64_t{1} << 53))
                return false;
            const auto written = static_cast<int>(DigitValue(word, run));
            const int exponent = (down ? -written : written) - fraction;
            if (exponent < -22 || exponent > 22)
                return false;
            double magnitude = static_cast<double>(value);
            magnitude = exponent < 0 ? magnitude / kPowers[-exponent] : magnitude * kPowers[exponent];
            at = s + run;
            emit(negative ? -magnitude : magnitude);
            return true;
        }
        if (fraction == 0)
        {
            at = s;
            if (negative)
                emit(-static_cast<std::int64_t>(value));
            else
                emit(value);
            return true;
        }
        if (value > (std::uint64_t{1} << 53))
            return false;
        const double magnitude = static_cast<double>(value) / kPowers[fraction];
        at = s;
        emit(negative ? -magnitude : magnitude);
        return true;
    }

private:
    // The forms nearly all content numbers take ("-12", "0.25", "-0.548748"): at most 19 digits, no exponent,
    // and for a fraction a mantissa within 2^53. The same values as LongNumber gives them; false, with
    // nothing read, for anything else.
    template <class Emit>
    bool ShortNumber(Emit& emit)
    {
        if (p_ == end_)
            return false;
        const char* s = p_;
        const bool negative = *s == '-';
        if (negative)
            ++s;
        std::uint64_t value = 0;
        int digits = 1;
        if (s != end_ && *s == '0')
            ++s;
        else if (digits = Digits(s, value); digits == 0)
            return false;
        int fraction = 0;
        const bool point = s != end_ && *s == '.';
        if (point)
        {
            ++s;
            if (fraction = Digits(s, value); fraction == 0)
                return false;
        }
        if (digits + fraction > 19 || (s != end_ && (*s == 'e' || *s == 'E')))
            return false;
        constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
        if (!point)
        {
            if (negative && value > kMostNegative)
                return false;
            p_ = s;
            if (!negative)
                emit(value);
            else
                emit(value == kMostNegative ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(value));
            return true;
        }
        if (value > (std::uint64_t{1} << 53))
            return false;
        const double magnitude = static_cast<double>(value) / kPowers[fraction];
        p_ = s;
        emit(negative ? -magnitude : magnitude);
        return true;
    }

    template <class Emit>
    void LongNumber(Emit& emit)
    {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || !Digit(*p_))
            throw JsonScanFailed{};
        std::uint64_t mantissa = 0;
        int significant = 0;  // digits from the first non-zero one; past 19 the mantissa stops
        int exponent = 0;
        bool integral = true;
        // Most content numbers ("-15", "0.548748") have at most 19 digits and no exponent: read in one pass
        // they give the mantissa and exponent that the reading digit by digit below gives.
        const char* s = p_;
        std::uint64_t digitsValue = 0;
        int digits = 0;
        int fraction = 0;
        if (*s == '0')
        {
            ++s;
            digits = 1;
        }
        else
            digits = Digits(s, digitsValue);
        bool fast = true;
        const bool point = s != end_ && *s == '.';
        if (point)
        {
            ++s;
            fraction = Digits(s, digitsValue);
            fast = fraction > 0;
        }
        if (fast && digits + fraction <= 19 && (s == end_ || (*s != 'e' && *s != 'E')))
        {
            p_ = s;
            mantissa = digitsValue;
            exponent = -fraction;
            integral = !point;
        }
        else
        {
            auto take = [&](char c)
            {
                if (significant == 0 && c == '0')
                    return;
                if (++significant <= 19)
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            };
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
                    throw JsonScanFailed{};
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
                    throw JsonScanFailed{};
                int written = 0;
                for (; p_ != end_ && Digit(*p_); ++p_)
                    if (written < 100000)
                        written = written * 10 + (*p_ - '0');
                exponent += down ? -written : written;
            }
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
            throw JsonScanFailed{};  // out of range: the library's own reading decides
        emit(value);
    }

protected:
    std::uint32_t Hex4()
    {
        if (end_ - p_ < 4)
            throw JsonScanFailed{};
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
                throw JsonScanFailed{};
        }
        return code;
    }

    // One well-formed UTF-8 sequence (no overlong form, no surrogate, at most U+10FFFF), copied to `out`
    // when there is one.
    void Utf8(std::string* out)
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
            throw JsonScanFailed{};
        if (end_ - p_ < length || byte(1) < low || byte(1) > high)
            throw JsonScanFailed{};
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                throw JsonScanFailed{};
        if (out)
            out->append(p_, static_cast<size_t>(length));
        p_ += length;
    }

    // A string without escapes, viewed in the text with p_ past it; false with p_ unmoved for one that has
    // escapes (String decodes those).
    bool PlainString(std::string_view& out)
    {
        const char* start = p_;
        ++p_;  // the opening quote
        for (;;)
        {
            p_ = PlainRun(p_);
            if (p_ == end_)
                throw JsonScanFailed{};
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"')
            {
                out = std::string_view(start + 1, static_cast<size_t>(p_ - start - 1));
                ++p_;
                return true;
            }
            if (c < 0x20)
                throw JsonScanFailed{};
            if (c < 0x80)
            {
                p_ = start;  // an escape
                return false;
            }
            Utf8(nullptr);
        }
    }

    void String(std::string& out)
    {
        ++p_;  // the opening quote
        for (;;)
        {
            const char* run = p_;
            p_ = PlainRun(p_);
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_)
                throw JsonScanFailed{};
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"')
            {
                ++p_;
                return;
            }
            if (c < 0x20)
                throw JsonScanFailed{};
            if (c >= 0x80)
            {
                Utf8(&out);
                continue;
            }
            ++p_;  // the backslash
            if (p_ == end_)
                throw JsonScanFailed{};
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
                        throw JsonScanFailed{};
                    if (code >= 0xD800 && code <= 0xDBFF)
                    {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            throw JsonScanFailed{};
                        p_ += 2;
                        const std::uint32_t second = Hex4();
                        if (second < 0xDC00 || second > 0xDFFF)
                            throw JsonScanFailed{};
                        code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
                    }
                    Utf16::AppendUtf8(out, static_cast<char32_t>(code));  // a valid scalar value here
                    break;
                }
                default:
                    throw JsonScanFailed{};
            }
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace engine
