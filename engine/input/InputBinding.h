// InputBinding: one entry of an input action's binding list: a control path, or a composite and its parts.
#pragma once

#include <string>

namespace engine
{

// A composite ("1DAxis") is an entry with isComposite set; its parts follow it directly, each with
// isPartOfComposite set and the part name ("Positive", "Negative") in `name`.
struct InputBinding
{
    std::string name;  // part name of a composite part; else empty
    std::string path;  // "<Keyboard>/w", "<Gamepad>/leftStick/left"; the composite's kind
    bool isComposite = false;
    bool isPartOfComposite = false;

    template <class Builder>
    static void Reflect(Builder& t)
    {
        t.Field("name", &InputBinding::name);
        t.Field("path", &InputBinding::path);
        t.Field("isComposite", &InputBinding::isComposite);
        t.Field("isPartOfComposite", &InputBinding::isPartOfComposite);
    }
};

}  // namespace engine
