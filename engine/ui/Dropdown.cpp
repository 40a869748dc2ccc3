/*
 * Keeps a chosen index into a list of options and shows its text in a caption, building the pop-up
 * list from scratch at each opening. A click toggles between Show and Hide; Show puts a
 * full-canvas blocker and then the list under the root canvas, and a tap on the blocker or a row
 * ends in Hide. Picking a row also goes through SetValue, which clamps, refreshes the caption and
 * then notifies. The list_ reference doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

RectTransform* AddRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                       Vector2 position)
{
    RectTransform* rect = object.GetOrAddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void Dropdown::Reflect(TypeBuilder<Dropdown>& t)
{
    t.Base<Selectable>();
    t.Field("options", &Dropdown::options);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("itemHeight", &Dropdown::itemHeight).Tooltip("canvas units");
    // Binds the stored index directly, without the clamping in Set, which is why RefreshShownValue
    // checks the range itself.
    t.Field("value", &Dropdown::value_);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Method("SetValue", &Dropdown::SetValue);
}

void Dropdown::OnEnable()
{
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    // The list lives under the root canvas, not under this object, so it has to be closed here or
    // it would stay on screen.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int index)
{
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    Set(index, false);
}

void Dropdown::Set(int index, bool notify)
{
    // With three options an index of 7 becomes 2 and -1 becomes 0; an empty list gives 0, since
    // clamp needs an upper bound not below the lower.
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    // Raised last, so listeners find the new value and caption in place.
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        options.push_back({text});
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    if (Text* caption = captionText.Get())
        caption->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text
                                                                                  : "");
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsActiveAndEnabled())
        return;
    Canvas* canvas = Canvas::FindFor(GetGameObject());
    RectTransform* self = GetComponent<RectTransform>();
    if (!canvas || !self)
        return;
    canvas = canvas->RootCanvas();
    RectTransform* canvasRect = canvas->GetRectTransform();
    Transform* root = &canvas->GetTransform();

    // A see-through blocker over the whole canvas closes the list on a tap beside it.
    GameObject* blocker = GameObject::Create("Blocker", root);
    AddRect(*blocker, Vector2::Zero(), Vector2::One(), {0.5f, 0.5f}, Vector2::Zero(), Vector2::Zero());
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    // Held as a Ref, so the click listeners below find nothing, not a dangling pointer, if the
    // dropdown is destroyed first.
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.AddListener(
        [me]
        {
            if (Dropdown* d = me.Get())
                d->Hide();
        });
    blocker_ = blocker;

    // The list hangs below the dropdown, as wide as it, in the root canvas's space.
    const auto corners = self->GetWorldCorners();
    const Vector2 topLeft = canvasRect->WorldToLocal(corners[0]);
    const Vector2 topRight = canvasRect->WorldToLocal(corners[3]);
    const Rect canvasLocal = canvasRect->GetRect();
    const float width = topRight.x - topLeft.x;
    const int count = static_cast<int>(options.size());
    GameObject* list = GameObject::Create("Dropdown List", root);
    // Both anchors sit at the canvas rect's origin corner, so the position is measured from there:
    // a corner at local x -100 in a canvas starting at -400 gives 300.
    AddRect(*list, Vector2::Zero(), Vector2::Zero(), {0.0f, 1.0f},
            {width, itemHeight * static_cast<float>(count)},
            {topLeft.x - canvasLocal.x, topLeft.y - canvasLocal.y});
    list->AddComponent<Image>()->SetColor(Color::White());
    for (int i = 0; i < count; ++i)
    {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), &list->GetTransform());
        // Each row spans the list's width and is offset by its index: at height 40, row 2 sits at
        // -80.
        AddRect(*item, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, itemHeight},
                {0.0f, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->SetColor(i == value_ ? Color(0.85f, 0.85f, 0.85f) : Color::White());
        item->AddComponent<Button>()->onClick.AddListener(
            [me, i]
            {
                if (Dropdown* d = me.Get())
                {
                    // Closed before the value changes, so a listener sees IsExpanded as false and
                    // may call Show again.
                    d->Hide();
                    d->SetValue(i);
                }
            });
        GameObject* label = GameObject::Create("Item Label", &item->GetTransform());
        AddRect(*label, Vector2::Zero(), Vector2::One(), {0.5f, 0.5f}, {-20.0f, 0.0f}, Vector2::Zero());
        Text* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        text->SetColor(Color::Black());
        text->fontSize = itemHeight * 0.5f;
        text->alignment = TextAlignment::Left;
        text->SetRaycastTarget(false);
    }
    list_ = list;
}

void Dropdown::Hide()
{
    if (GameObject* list = list_.Get())
        Object::Destroy(list);
    if (GameObject* blocker = blocker_.Get())
        Object::Destroy(blocker);
    // Dropped at once, so IsExpanded turns false however soon or late the destruction takes
    // effect.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine
