/*
 * Translates between enum numbers and text by scanning a list of entries in registration order.
 * The first match wins, so that order decides which of several names for one number is shown. A
 * number that names cannot express is written as decimal text, which parsing takes back without
 * asking whether it is defined.
 */
#include "engine/reflect/EnumInfo.h"

#include <algorithm>

#include "engine/base/NumberText.h"

namespace engine
{

namespace
{
// Folds only the letters A to Z, independent of locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}
}  // namespace

void EnumInfo::SetFullName(std::string fullName)
{
    fullName_ = std::move(fullName);
    // "game::GameState" gives "GameState"; a name without "::" is kept whole.
    const size_t colon = fullName_.rfind("::");
    name_ = colon == std::string::npos ? fullName_ : fullName_.substr(colon + 2);
}

void EnumInfo::Add(std::string name, int64_t value)
{
    entries_.push_back({std::move(name), value});
}

std::string_view EnumInfo::GetName(int64_t value) const
{
    for (const Entry& e : entries_)
        if (e.value == value)
            return e.name;
    return {};
}

bool EnumInfo::IsDefined(int64_t value) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.value == value; });
}

bool EnumInfo::IsDefined(std::string_view name) const
{
    int64_t ignored = 0;
    return FindName(name, false, ignored);
}

// Leaves value untouched when the name is unknown.
bool EnumInfo::FindName(std::string_view name, bool ignoreCase, int64_t& value) const
{
    for (const Entry& e : entries_)
        if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name)
        {
            value = e.value;
            return true;
        }
    return false;
}

bool EnumInfo::TryParse(std::string_view text, int64_t& value, bool ignoreCase) const
{
    text = NumberText::TrimWhiteSpace(text);
    if (text.empty())
        return false;
    // A leading digit or sign makes the whole text a number, so numbers and names cannot be mixed
    // in one list.
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+')
        return NumberText::TryParseInt64(text, value);
    int64_t combined = 0;
    size_t start = 0;
    // The <= lets a trailing comma yield one last empty item: for "A," start reaches 2, the text's
    // size, and the parse fails.
    while (start <= text.size())
    {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view item = NumberText::TrimWhiteSpace(text.substr(start, comma - start));
        int64_t itemValue = 0;
        if (item.empty() || !FindName(item, ignoreCase, itemValue))
            return false;
        combined |= itemValue;
        start = comma + 1;
    }
    // Written only once every item is known, so a failed list leaves the caller's value as it was.
    value = combined;
    return true;
}

std::string EnumInfo::ToText(int64_t value) const
{
    if (std::string_view name = GetName(value); !name.empty())
        return std::string(name);
    if (flags_ && value != 0)
    {
        // Largest bits first, so that a named combination wins over its single bits.
        std::vector<const Entry*> sorted;
        // Zero is left out because its bits would match any rest; of several names for one number
        // the first registered stays.
        for (const Entry& e : entries_)
            if (e.value != 0 && std::none_of(sorted.begin(), sorted.end(),
                                             [&](const Entry* s) { return s->value == e.value; }))
                sorted.push_back(&e);
        // Compared as unsigned so that a value using the top bit, negative as int64_t, sorts as
        // the largest.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Entry* a, const Entry* b)
                  { return static_cast<uint64_t>(a->value) > static_cast<uint64_t>(b->value); });
        uint64_t rest = static_cast<uint64_t>(value);
        std::vector<const Entry*> used;
        for (const Entry* e : sorted)
        {
            const auto bits = static_cast<uint64_t>(e->value);
            // With A=1, B=2, AB=3 and C=4, the value 7 takes C (rest 3), then AB (rest 0); B and A
            // no longer match, and the text is "AB, C".
            if ((rest & bits) == bits)
            {
                used.push_back(e);
                rest &= ~bits;
            }
        }
        // Bits left without a name would be lost in a list, so such a value falls through to
        // decimal text.
        if (rest == 0)
        {
            std::string text;
            // Walked backwards to list the names in ascending order.
            for (auto it = used.rbegin(); it != used.rend(); ++it)
            {
                if (!text.empty())
                    text += ", ";
                text += (*it)->name;
            }
            return text;
        }
    }
    return std::to_string(value);
}

}  // namespace engine
