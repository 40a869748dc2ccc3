// EnumInfo: the registered names and values of one enum, with the parse and text rules files and tools use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{

class EnumInfo
{
public:
    struct Entry
    {
        std::string name;
        int64_t value;
    };

    explicit EnumInfo(std::type_index type) : type_(type) {}

    const std::string& Name() const { return name_; }          // "GameState"
    const std::string& FullName() const { return fullName_; }  // "game::GameState"
    std::type_index CppType() const { return type_; }
    bool IsFlags() const { return flags_; }
    const std::vector<Entry>& Entries() const { return entries_; }  // registration order

    // The first name registered for the value (a value may have several); empty when there is none.
    std::string_view GetName(int64_t value) const;
    bool IsDefined(int64_t value) const;
    bool IsDefined(std::string_view name) const;  // exact case

    // A name, decimal text ("3", "-1": any value, defined or not) or a comma-separated list of names whose
    // values are or-ed ("RewardedVideo, Interstitial"); blanks around items are ignored. False for empty
    // text or an unknown name.
    bool TryParse(std::string_view text, int64_t& value, bool ignoreCase = false) const;
    template <class E>
    std::optional<E> Parse(std::string_view text, bool ignoreCase = false) const
    {
        int64_t value = 0;
        if (!TryParse(text, value, ignoreCase))
            return std::nullopt;
        return static_cast<E>(value);
    }

    // The value's name; for flags without a name of its own the names of its bits ("A, B", ascending);
    // else the decimal text.
    std::string ToText(int64_t value) const;

    // Registration (EnumBuilder).
    void SetFullName(std::string fullName);
    void SetFlags(bool flags) { flags_ = flags; }
    void Add(std::string name, int64_t value);

private:
    bool FindName(std::string_view name, bool ignoreCase, int64_t& value) const;

    std::type_index type_;
    std::string name_;
    std::string fullName_;
    bool flags_ = false;
    std::vector<Entry> entries_;
};

}  // namespace engine
