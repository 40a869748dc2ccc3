// CanvasSafeAreaApplier: fits UI panels stretched over a canvas inside the screen's insets, again after
// every orientation change.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "sdk/core/device/Insets.h"
#include "sdk/core/device/InsetsType.h"

namespace engine
{
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class IScreenOrientationService;
class ScreenUtility;

class CanvasSafeAreaApplier : public engine::Component
{
public:
    struct PanelLayout
    {
        engine::Vector2 sizeDelta;         // canvas units
        engine::Vector2 anchoredPosition;  // canvas units
    };

    // sizeDelta = (-(l + r) / s, -(t + b) / s); anchoredPosition = ((l - r) / 2 / s, (b - t) / 2 / s).
    static PanelLayout ComputeLayout(const Insets& insets, float canvasScale);

    InsetsType GetInsetsType() const { return insetsType_; }
    void SetInsetsType(InsetsType insetsType) { insetsType_ = insetsType; }
    // The panels to fit (set in the scene); empty entries are dropped at creation.
    std::vector<engine::Ref<engine::RectTransform>>& SafeAreaTransforms() { return safeAreaTransforms_; }

    // Fits every panel to the current insets at the canvas's scale; nothing without a screen utility.
    void UpdateInsets();

    static void Reflect(engine::TypeBuilder<CanvasSafeAreaApplier>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void ResolveServices();
    IScreenOrientationService* LiveOrientationService() const;  // nullptr once its component is gone
    void StartListening();
    void StopListening();
    float CanvasScale() const;

    InsetsType insetsType_ = InsetsType::All;
    std::vector<engine::Ref<engine::RectTransform>> safeAreaTransforms_;
    engine::Ref<engine::Canvas> canvas_;
    std::shared_ptr<ScreenUtility> screenUtility_;
    std::shared_ptr<IScreenOrientationService> orientationService_;
    // The service's own component, when it is one (the container does not own it).
    engine::Ref<engine::Component> orientationComponent_;
    engine::ListenerId orientationListener_ = 0;  // 0 while not listening
};

}  // namespace tarvel
