// CanvasScaler: decides a root canvas's scale factor (pixels per canvas unit).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class CanvasScaler : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,    // scaleFactor as set
        ScaleWithScreenSize,  // the screen measured against referenceResolution
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};  // canvas units the layout was designed for
    // 0 matches the width, 1 the height, between them a logarithmic blend of the two.
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of the given size (pixels); never below 0.0001.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
void Reflect(EnumBuilder<CanvasScaler::ScaleMode>& e);

}  // namespace engine
