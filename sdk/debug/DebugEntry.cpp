/*
 * Creates a canvas that lies over the game and holds one draggable button with a frame counter
 * hanging below it. The button's DebugWidget handles dragging and opens the panel; the FpsCounter
 * writes into the label made for it here.
 */
#include "sdk/debug/DebugEntry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/debug/DebugUi.h"
#include "sdk/debug/DebugWidget.h"
#include "sdk/debug/FpsCounter.h"

namespace tarvel
{

engine::GameObject* DebugEntry::Create()
{
    // The object's name is the only guard against a second layer, so it must match the name used
    // in Create below.
    if (engine::GameObject* existing = engine::GameObject::Find("DebugEntry"))
        return existing;
    engine::GameObject* root = engine::GameObject::Create("DebugEntry");
    engine::GameObject::KeepAcrossLoads(root);
    DebugUi::Rect(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Below the panel's 1000, so the open panel covers this button.
    canvas->sortingOrder = 900;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* button = engine::GameObject::Create("DebugButton", &root->GetTransform());
    engine::RectTransform* rect = DebugUi::Rect(*button);
    rect->SetSizeDelta({96.0f, 96.0f});
    DebugUi::AddImage(*button, DebugUi::ActiveTab);
    DebugUi::Label(*button, "SDK", 28.0f, engine::TextAlignment::Center);
    // Added after the rect, because DebugWidget's OnEnable sets no position without one.
    button->AddComponent<DebugWidget>();

    // A child of the button, so it moves along on a drag. The button is 96 units high and this box
    // starts at 100, leaving a gap of 4.
    engine::GameObject* fps = DebugUi::Box("Fps", &button->GetTransform(), 0.0f, 100.0f, 96.0f, 32.0f);
    auto* counter = fps->AddComponent<FpsCounter>();
    counter->_counter = DebugUi::Label(*fps, "", 24.0f, engine::TextAlignment::Center);
    return root;
}

}  // namespace tarvel
