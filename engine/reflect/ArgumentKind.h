// ArgumentKind: what a scene-callable method takes, matched against a wired call's authored argument kind.
#pragma once

namespace engine
{

enum class ArgumentKind
{
    None,
    Int,
    Float,
    Bool,
    String,
    Object,  // a scene object or component, by path
    Other,   // only from the event's own argument
};

}  // namespace engine
