/*
 * Shrinks and shifts a list of UI panels so that they stay clear of the screen's insets. OnCreate
 * finds the canvas and resolves two services, either of which may be bound only later; a bind
 * callback then finishes the work that OnEnable had to skip. While enabled, the component listens
 * for orientation changes, and each one runs UpdateInsets, which reads the insets, converts them
 * to canvas units and writes the same layout to every live panel.
 */
#include "sdk/core/device/CanvasSafeAreaApplier.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IScreenOrientationService.h"
#include "sdk/core/device/ScreenUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

CanvasSafeAreaApplier::PanelLayout CanvasSafeAreaApplier::ComputeLayout(const Insets& insets,
                                                                        float canvasScale)
{
    const float left = static_cast<float>(insets.Left);
    const float right = static_cast<float>(insets.Right);
    const float top = static_cast<float>(insets.Top);
    const float bottom = static_cast<float>(insets.Bottom);
    PanelLayout layout;
    // Insets are divided by the scale to get canvas units. With left 100, right 0, top 60, bottom
    // 20 and scale 2, the size delta is (-50, -40) and the position (25, -10). For a stretched
    // panel with a centred pivot, that moves the left edge in by 50, the top by 30 and the bottom
    // by 10, and leaves the right edge where it was.
    layout.sizeDelta = engine::Vector2(-(left + right) / canvasScale, -(top + bottom) / canvasScale);
    layout.anchoredPosition =
        engine::Vector2((left - right) / 2.0f / canvasScale, (bottom - top) / 2.0f / canvasScale);
    return layout;
}

void CanvasSafeAreaApplier::OnCreate()
{
    canvas_ = GetComponent<engine::Canvas>();
    if (!canvas_)
    {
        Tarvel::Logger().LogWarning("CanvasSafeAreaApplier on " + Name() +
                                    " has no canvas: insets are applied at scale 1");
    }
    std::erase_if(safeAreaTransforms_,
                  [](const engine::Ref<engine::RectTransform>& panel) { return !panel; });
    ResolveServices();
}

void CanvasSafeAreaApplier::ResolveServices()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    // The bind callbacks may run after this component is destroyed, so they hold a checked
    // reference instead of a raw this.
    const engine::Ref<CanvasSafeAreaApplier> self(this);

    screenUtility_ = locator.Resolve<ScreenUtility>();
    if (!screenUtility_)
    {
        locator.SubscribeToBind<ScreenUtility>(
            [self](BindInfo<ScreenUtility>& binding)
            {
                if (!self)
                {
                    return;
                }
                self->screenUtility_ = binding.Resolve();
                // While disabled, storing the service is enough: OnEnable fits the panels later.
                if (self->IsActiveAndEnabled())
                {
                    self->UpdateInsets();
                }
            });
    }

    orientationService_ = locator.Resolve<IScreenOrientationService>();
    // Null when the service is missing or is not a component; LiveOrientationService then relies
    // on the shared pointer alone.
    orientationComponent_ = dynamic_cast<engine::Component*>(orientationService_.get());
    if (!orientationService_)
    {
        locator.SubscribeToBind<IScreenOrientationService>(
            [self](BindInfo<IScreenOrientationService>& binding)
            {
                if (!self)
                {
                    return;
                }
                self->orientationService_ = binding.Resolve();
                self->orientationComponent_ =
                    dynamic_cast<engine::Component*>(self->orientationService_.get());
                if (self->IsActiveAndEnabled())
                {
                    self->StartListening();
                }
            });
    }
}

void CanvasSafeAreaApplier::OnEnable()
{
    UpdateInsets();
    StartListening();
}

void CanvasSafeAreaApplier::OnStart()
{
    // A canvas or scaler enabled after this component in the same load changes the scale: fit again.
    UpdateInsets();
}

void CanvasSafeAreaApplier::OnDisable()
{
    UpdateInsets();
    StopListening();
}

// A reference with a set id that tests false means the component existed and is gone, whereas a
// default id means there was none to watch. The shared pointer can't tell, as it stays non-null in
// both cases.
IScreenOrientationService* CanvasSafeAreaApplier::LiveOrientationService() const
{
    // A service that is a component and was destroyed took its events with it.
    if (orientationComponent_.Id() != engine::ObjectId{} && !orientationComponent_)
    {
        return nullptr;
    }
    return orientationService_.get();
}

void CanvasSafeAreaApplier::StartListening()
{
    IScreenOrientationService* service = LiveOrientationService();
    // The id check keeps a second call, from OnEnable or a late bind, from adding a duplicate
    // handler.
    if (orientationListener_ != 0 || !service)
    {
        return;
    }
    // The handler captures a raw this, so it must be removed before the component goes; OnDisable
    // does that through StopListening.
    orientationListener_ =
        service->OnOrientationChanged().Add([this](vendors::ScreenOrientation) { UpdateInsets(); });
}

void CanvasSafeAreaApplier::StopListening()
{
    if (orientationListener_ == 0)
    {
        return;
    }
    if (IScreenOrientationService* service = LiveOrientationService())
    {
        service->OnOrientationChanged().Remove(orientationListener_);
    }
    // Cleared even when the service is gone and there was nothing to remove from, so the stale id
    // can't block a later StartListening.
    orientationListener_ = 0;
}

float CanvasSafeAreaApplier::CanvasScale() const
{
    return canvas_ ? canvas_->ScaleFactor() : 1.0f;
}

void CanvasSafeAreaApplier::UpdateInsets()
{
    if (!screenUtility_)
    {
        return;
    }
    const Insets insets = insetsType_ == InsetsType::SystemBars ? screenUtility_->GetSystemBarsInsets()
                                                                : screenUtility_->GetScreenInsets();
    const PanelLayout layout = ComputeLayout(insets, CanvasScale());
    for (const engine::Ref<engine::RectTransform>& panel : safeAreaTransforms_)
    {
        // Checked again although OnCreate dropped the empty entries: a panel can be destroyed
        // later, and SafeAreaTransforms lets callers change the list.
        if (panel)
        {
            panel->SetSizeDelta(layout.sizeDelta);
            panel->SetAnchoredPosition(layout.anchoredPosition);
        }
    }
}

void CanvasSafeAreaApplier::Reflect(engine::TypeBuilder<CanvasSafeAreaApplier>& t)
{
    t.Name("tarvel::CanvasSafeAreaApplier").Base<engine::Component>().Requires<engine::Canvas>();
    t.Field("_insetsType", &CanvasSafeAreaApplier::insetsType_).Tooltip("which insets the panels keep clear");
    t.Field("_safeAreaTransforms", &CanvasSafeAreaApplier::safeAreaTransforms_)
        .Tooltip("panels stretched over the canvas");
}

}  // namespace tarvel
