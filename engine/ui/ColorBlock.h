// ColorBlock: the tints a selectable gives its target graphic in each state.
#pragma once

#include "engine/math/Color.h"

namespace engine
{

struct ColorBlock
{
    Color normalColor = Color::White();
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
    float colorMultiplier = 1.0f;

    template <class Builder>
    static void Reflect(Builder& t)
    {
        t.Field("normalColor", &ColorBlock::normalColor);
        t.Field("pressedColor", &ColorBlock::pressedColor);
        t.Field("disabledColor", &ColorBlock::disabledColor);
        t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

}  // namespace engine
