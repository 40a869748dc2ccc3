// Slider: a value between a minimum and a maximum shown by a fill and a handle, set by dragging.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class Slider : public Selectable, public IDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Direction direction = Direction::LeftToRight;
    WiredEvent<float> onValueChanged;  // raised by SetValue and by dragging when the value changes

    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float Value() const;  // clamped to min..max, rounded with wholeNumbers
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;  // 0..1 between min and max
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Slider>& t);

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);
    float Clamped(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};
void Reflect(EnumBuilder<Slider::Direction>& e);

}  // namespace engine
