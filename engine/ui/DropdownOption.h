// DropdownOption: one entry of a dropdown's list.
#pragma once

#include <string>

namespace engine
{

struct DropdownOption
{
    std::string text;

    template <class Builder>
    static void Reflect(Builder& t)
    {
        t.Field("text", &DropdownOption::text);
    }
};

}  // namespace engine
