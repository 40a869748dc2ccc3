/*
 * Works out how many pixels one canvas unit covers, either as a fixed factor or from the screen
 * size measured against a reference resolution. Enabling links the scaler to the Canvas on the
 * same object through scaler_, and disabling breaks that link. The factor is computed on request
 * and nothing is cached.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine
{

void Reflect(EnumBuilder<CanvasScaler::ScaleMode>& e)
{
    e.Name("engine::CanvasScaler::ScaleMode")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t)
{
    t.Base<Component>();
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor).Tooltip("pixels per canvas unit");
    t.Field("referenceResolution", &CanvasScaler::referenceResolution).Tooltip("canvas units");
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0, 1);
}

void CanvasScaler::OnEnable()
{
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->scaler_ = this;
}

void CanvasScaler::OnDisable()
{
    // Clears the link only when it still points here, so another scaler that has taken over stays
    // linked.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->scaler_ == this)
        canvas->scaler_ = nullptr;
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const
{
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0)
    {
        // Blending in log space makes a screen twice as wide and half as tall come out unscaled at 0.5.
        const float logWidth = std::log2(screenWidth / referenceResolution.x);
        const float logHeight = std::log2(screenHeight / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // A 1600 by 600 screen against 800 by 600 gives logs 1 and 0, so a match of 0.5 yields
        // 2^0.5, about 1.41.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return std::max(factor, 0.0001f);
}

}  // namespace engine
