#include "engine/base/Base64.h"

#include <array>

namespace engine
{

namespace
{

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kPadding = -2;
constexpr std::int8_t kSpace = -3;

constexpr std::array<std::int8_t, 256> MakeTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
    {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    table['='] = kPadding;
    for (const unsigned char c : {' ', '\t', '\r', '\n'})
    {
        table[c] = kSpace;
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kTable = MakeTable();

template <typename Bytes>
std::string EncodeBytes(const Bytes& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const std::uint32_t group =
            (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16) |
            (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8) |
            static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
        if (rest == 2)
        {
            group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    return EncodeBytes(bytes);
}

std::string Base64::Encode(std::string_view bytes)
{
    return EncodeBytes(bytes);
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (const char c : text)
    {
        const std::int8_t value = kTable[static_cast<unsigned char>(c)];
        if (value == kSpace)
        {
            continue;
        }
        if (value == kInvalid)
        {
            return std::nullopt;
        }
        if (value == kPadding)
        {
            // Padding fills only the last one or two places of a group.
            if (inGroup < 2 || padding == 2 || (inGroup + padding) >= 4)
            {
                return std::nullopt;
            }
            ++padding;
            continue;
        }
        if (padding > 0)
        {
            return std::nullopt;  // data after padding
        }
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++inGroup == 4)
        {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    if (inGroup == 0)
    {
        return padding == 0 ? std::optional(std::move(bytes)) : std::nullopt;
    }
    if (inGroup + padding != 4)
    {
        return std::nullopt;
    }
    group <<= 6 * padding;
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (inGroup == 3)
    {
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    }
    return bytes;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text)
{
    std::optional<std::vector<std::uint8_t>> bytes = Decode(text);
    if (!bytes)
    {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
