/*
 * Drives the floating button: enabling it restores its place, dragging moves it, the end of a drag
 * stores the place, and a press released without a drag opens the panel. isDrag_ links the pointer
 * events: cleared on press, set by a drag and read on release.
 */
#include "sdk/debug/DebugWidget.h"

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "sdk/debug/DebugConstants.h"
#include "sdk/debug/TVSDKDebug.h"

namespace tarvel
{

void DebugWidget::OnEnable()
{
    GetGameObject().GetTransform().SetAsFirstSibling();
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const engine::SettingsStore& store = engine::SettingsStore::Current();
    // One key stands for both, since OnEndDrag writes X and Y together.
    if (store.HasKey(DebugConstants::WidgetPositionXKey))
        rect->SetAnchoredPosition({store.GetFloat(DebugConstants::WidgetPositionXKey),
                                   store.GetFloat(DebugConstants::WidgetPositionYKey)});
    else
        rect->SetAnchoredPosition(_defaultPosition);
}

void DebugWidget::OnPointerDown(engine::PointerEventData&)
{
    isDrag_ = false;
}

void DebugWidget::OnDrag(engine::PointerEventData& eventData)
{
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    engine::Vector2 local;
    // The button takes the pointer's own position, in the parent's coordinates. If the point can't
    // be converted the button stays put, but the gesture still counts as a drag.
    if (parent && parent->ScreenPointToLocalPoint(eventData.position, local))
        rect->SetAnchoredPosition(local);
    isDrag_ = true;
}

void DebugWidget::OnEndDrag(engine::PointerEventData&)
{
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const engine::Vector2 position = rect->AnchoredPosition();
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetFloat(DebugConstants::WidgetPositionXKey, position.x);
    store.SetFloat(DebugConstants::WidgetPositionYKey, position.y);
    // Saved at once, so the place doesn't depend on some later save.
    store.Save();
}

void DebugWidget::OnPointerUp(engine::PointerEventData&)
{
    // The flag stays set until the next press, so it doesn't matter whether the end of the drag or
    // the release is reported first.
    if (!isDrag_)
        TVSDKDebug::Instance().SetDebugActive(true);
}

void DebugWidget::Reflect(engine::TypeBuilder<DebugWidget>& t)
{
    t.Name("tarvel::DebugWidget").Base<engine::Component>();
    t.Field("_defaultPosition", &DebugWidget::_defaultPosition);
}

}  // namespace tarvel
