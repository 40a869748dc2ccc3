// UiTweens: makes tweens of rect transforms, UI colours, canvas groups and sliders.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine
{

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

// As Tweens: each reads its start value when it starts and dies with its target. Durations are seconds.
class UiTweens
{
public:
    static Tween AnchorPos(RectTransform& target, const Vector2& end, float duration);
    static Tween AnchorPosX(RectTransform& target, float end, float duration);
    static Tween AnchorPosY(RectTransform& target, float end, float duration);
    static Tween Color(Graphic& target, const engine::Color& end, float duration);
    static Tween Fade(Graphic& target, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& target, float endAlpha, float duration);
    static Tween Value(Slider& target, float end, float duration);
};

}  // namespace engine
