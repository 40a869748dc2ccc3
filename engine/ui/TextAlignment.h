// TextAlignment: where the lines of a text label sit inside its rect.
#pragma once

namespace engine
{

template <class E>
class EnumBuilder;

enum class TextAlignment
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};
void Reflect(EnumBuilder<TextAlignment>& e);

}  // namespace engine
