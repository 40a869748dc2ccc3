/*
 * Builds tweens that animate one property of a UI object towards an end value. Each factory hands
 * ValueTween::Make the target, the duration, the end value and a pair of lambdas that read and
 * write the property. The lambdas outlive the call, so they hold a Ref by value instead of the
 * target reference and look the object up again each time they run.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine
{

Tween UiTweens::AnchorPos(RectTransform& target, const Vector2& end, float duration)
{
    Ref<RectTransform> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        [ref]
        {
            RectTransform* r = ref.Get();
            // The zero vector only gives the getter something to return when the Ref no longer
            // resolves; the setter then writes nothing.
            return r ? r->AnchoredPosition() : Vector2();
        },
        [ref](const Vector2& v)
        {
            if (RectTransform* r = ref.Get())
                r->SetAnchoredPosition(v);
        });
}

// Reads and writes x alone, so a separate tween may drive y on the same target at the same time.
Tween UiTweens::AnchorPosX(RectTransform& target, float end, float duration)
{
    Ref<RectTransform> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        [ref]
        {
            RectTransform* r = ref.Get();
            return r ? r->AnchoredPosition().x : 0.0f;
        },
        [ref](float v)
        {
            if (RectTransform* r = ref.Get())
                r->SetAnchoredPositionX(v);
        });
}

Tween UiTweens::AnchorPosY(RectTransform& target, float end, float duration)
{
    Ref<RectTransform> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        [ref]
        {
            RectTransform* r = ref.Get();
            return r ? r->AnchoredPosition().y : 0.0f;
        },
        [ref](float v)
        {
            if (RectTransform* r = ref.Get())
                r->SetAnchoredPositionY(v);
        });
}

// The type is written engine::Color because inside this class plain Color names this function.
Tween UiTweens::Color(Graphic& target, const engine::Color& end, float duration)
{
    Ref<Graphic> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        [ref]
        {
            Graphic* g = ref.Get();
            return g ? g->GetColor() : engine::Color();
        },
        [ref](const engine::Color& c)
        {
            if (Graphic* g = ref.Get())
                g->SetColor(c);
        });
}

// Touches only the alpha, leaving the graphic's red, green and blue to other code or a Color
// tween.
Tween UiTweens::Fade(Graphic& target, float endAlpha, float duration)
{
    Ref<Graphic> ref(&target);
    return ValueTween::Make(
        &target, duration, endAlpha,
        [ref]
        {
            Graphic* g = ref.Get();
            return g ? g->Alpha() : 0.0f;
        },
        [ref](float a)
        {
            if (Graphic* g = ref.Get())
                g->SetAlpha(a);
        });
}

// Writes the group's public alpha field directly, as there is no setter in use here, and leaves
// the alpha of individual graphics unchanged.
Tween UiTweens::Fade(CanvasGroup& target, float endAlpha, float duration)
{
    Ref<CanvasGroup> ref(&target);
    return ValueTween::Make(
        &target, duration, endAlpha,
        [ref]
        {
            CanvasGroup* g = ref.Get();
            return g ? g->alpha : 0.0f;
        },
        [ref](float a)
        {
            if (CanvasGroup* g = ref.Get())
                g->alpha = a;
        });
}

// Steps go through SetValue, so they are clamped to the slider's range and raise onValueChanged
// whenever the stored value changes. With whole numbers, a step from 1.1 to 1.3 rounds to 1 both
// times and raises nothing.
Tween UiTweens::Value(Slider& target, float end, float duration)
{
    Ref<Slider> ref(&target);
    return ValueTween::Make(
        &target, duration, end,
        [ref]
        {
            Slider* s = ref.Get();
            return s ? s->Value() : 0.0f;
        },
        [ref](float v)
        {
            if (Slider* s = ref.Get())
                s->SetValue(v);
        });
}

}  // namespace engine
