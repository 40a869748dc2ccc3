/*
 * Turns one finger's drag into two axes from -1 to 1 and moves the drawn joystick to match.
 * OnUpdate polls the touches while the run is in its driving state; the first finger that begins
 * off the UI is claimed through activeTouchId, and its landing point becomes the origin that
 * OnTouchMove measures from. Release, loss of the finger, leaving the driving state or disabling
 * the component all end in ResetJoystick, which zeroes the axes and frees the claim.
 * CreateJoystickUI builds the canvas objects separately and leaves them hidden.
 */
#include "game/run/TouchInput.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderMode.h"
#include "game/run/GameManager.h"

namespace game
{

using engine::Vector2;

namespace
{
const Vector2 kBackgroundSize{150.0f, 150.0f};  // canvas units
const Vector2 kHandleSize{60.0f, 60.0f};        // canvas units
constexpr engine::Color kBackgroundColor{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color kHandleColor{1.0f, 1.0f, 1.0f, 0.6f};

bool IsDriving()
{
    // Without a run controller the joystick stays inactive.
    const GameManager* manager = GameManager::Instance.Get();
    return manager && manager->IsDriving();
}
}  // namespace

void TouchInput::Reflect(engine::TypeBuilder<TouchInput>& t)
{
    t.Name("game::TouchInput").Base<engine::Component>();
    t.Field("joystickBackground", &TouchInput::joystickBackground);
    t.Field("joystickHandle", &TouchInput::joystickHandle);
    t.Field("handleRange", &TouchInput::handleRange);
    t.Field("deadZone", &TouchInput::deadZone);
    t.Field("canvas", &TouchInput::canvas);
    t.Field("uiCamera", &TouchInput::uiCamera);
    t.Command("Create Joystick UI", &TouchInput::CreateJoystickUI);
}

void TouchInput::OnCreate()
{
    // A duplicate leaves before it claims Instance or looks up a canvas, so the first joystick
    // stays the published one.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay)
        uiCamera = canvas->worldCamera;
    SetJoystickVisible(false);
}

void TouchInput::OnDestroy()
{
    // The check matters for a duplicate: its destruction must not clear the reference to the
    // joystick still in use.
    if (Instance.Get() == this)
        Instance.Reset();
}

void TouchInput::OnUpdate()
{
    // Outside driving, the reset runs only while a touch or an axis value is left over, so an idle
    // joystick isn't hidden again every frame.
    if (IsDriving())
        HandleTouchInput();
    else if (isTouching_ || horizontal_ != 0.0f || vertical_ != 0.0f)
        ResetJoystick();
}

void TouchInput::OnDisable()
{
    // Its panel closes as the run ends; the drawn joystick hangs elsewhere and would stay up otherwise.
    ResetJoystick();
}

void TouchInput::HandleTouchInput()
{
    // The touch list is read afresh on each call and only the finger id is kept between frames, so
    // current must not outlive this call.
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    const engine::Touch* current = nullptr;
    for (const engine::Touch& touch : touches)
    {
        // A finger that landed on a button or panel is the UI's, not the joystick's.
        if (engine::EventSystem::IsTouchOnUi(touch.fingerId))
            continue;
        // With no finger claimed, only a touch in its Began phase qualifies. A finger already down
        // when driving starts is therefore ignored until it lifts and lands again.
        if (activeTouchId < 0)
        {
            if (touch.phase != engine::TouchPhase::Began)
                continue;
            // The first new finger takes the joystick; later fingers never do while it is held.
            activeTouchId = touch.fingerId;
            isTouching_ = true;
            startPosition = touch.position;
            ShowJoystick(touch.position);
            current = &touch;
            break;
        }
        if (touch.fingerId == activeTouchId)
        {
            current = &touch;
            break;
        }
    }

    if (current && current->phase != engine::TouchPhase::Ended &&
        current->phase != engine::TouchPhase::Canceled)
    {
        // On the landing frame this runs with a zero drag, so both axes start at 0.
        OnTouchMove(current->position);
        return;
    }
    // Released, vanished without an end, or every finger gone.
    if (current || activeTouchId >= 0 || (touches.empty() && isTouching_))
        ResetJoystick();
}

void TouchInput::ShowJoystick(const Vector2& screenPoint)
{
    // The finger is already claimed by now, so without a background the axes still follow the
    // drag; only the drawing is skipped.
    if (!IsDriving() || !joystickBackground)
        return;
    SetJoystickVisible(true);
    Vector2 local;
    // If there is no canvas or the point can't be converted, the background appears at its
    // previous position.
    if (canvas)
        if (engine::RectTransform* canvasRect = canvas->GetRectTransform())
            if (canvasRect->ScreenPointToLocalPoint(screenPoint, local))
                joystickBackground->SetAnchoredPosition(local);
    if (joystickHandle)
        joystickHandle->SetAnchoredPosition(Vector2::Zero());
}

void TouchInput::OnTouchMove(const Vector2& screenPoint)
{
    if (handleRange <= 0.0f)
    {
        // No travel to measure the drag against.
        horizontal_ = 0.0f;
        vertical_ = 0.0f;
        if (joystickHandle)
            joystickHandle->SetAnchoredPosition(Vector2::Zero());
        return;
    }
    Vector2 delta = screenPoint - startPosition;
    const float length = delta.Magnitude();
    // Shortens the drag to the range but keeps its direction: with a range of 50, a drag of (120,
    // 0) becomes (50, 0). The length is above a positive range here, so the division can't be by
    // zero.
    if (length > handleRange)
        delta = delta * (handleRange / length);
    // Pixels go to the handle as canvas units, as designed; the two differ only on a scaled canvas.
    if (joystickHandle)
        joystickHandle->SetAnchoredPosition(delta);

    const Vector2 n = delta / handleRange;
    const float m = n.Magnitude();
    // Besides the dead zone itself, these tests guard the divisions below: a dead zone of 1 would
    // make 1 - deadZone zero, and a centred finger with a dead zone of 0 would make m zero.
    if (deadZone >= 1.0f || m < deadZone || m <= 0.0f)
    {
        horizontal_ = 0.0f;
        vertical_ = 0.0f;
        return;
    }
    // Rescaled so the axes rise from 0 at the dead-zone edge to 1 at full range.
    const float s = (m - deadZone) / (1.0f - deadZone);
    // n / m is the pure direction and s the strength. With range 50 and dead zone 0.1, a drag of
    // 30 pixels to the right gives m = 0.6, s = 0.5 / 0.9, and a horizontal axis of about 0.56.
    horizontal_ = engine::Mathf::Clamp(s * n.x / m, -1.0f, 1.0f);
    vertical_ = engine::Mathf::Clamp(s * n.y / m, -1.0f, 1.0f);
}

void TouchInput::ResetJoystick()
{
    isTouching_ = false;
    horizontal_ = 0.0f;
    vertical_ = 0.0f;
    activeTouchId = -1;
    SetJoystickVisible(false);
}

void TouchInput::SetJoystickVisible(bool visible)
{
    if (joystickBackground)
        joystickBackground->GetGameObject().SetActive(visible);
}

void TouchInput::CreateJoystickUI()
{
    // Prefers the canvas already set, then the first one found, and creates one only when both
    // fail, so canvas is set from here on.
    if (!canvas)
    {
        const std::vector<engine::Canvas*> found = engine::GameObject::FindAll<engine::Canvas>(false);
        canvas = found.empty() ? nullptr : found.front();
    }
    if (!canvas)
    {
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        auto* created = object->AddComponent<engine::Canvas>();
        created->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        object->AddComponent<engine::CanvasScaler>();
        object->AddComponent<engine::GraphicRaycaster>();
        canvas = created;
    }

    engine::GameObject* background =
        engine::GameObject::Create("JoystickBackground", &canvas->GetTransform());
    auto* backgroundRect = background->AddComponent<engine::RectTransform>();
    backgroundRect->SetSizeDelta(kBackgroundSize);
    background->AddComponent<engine::Image>()->SetColor(kBackgroundColor);

    // Parented to the background, so its anchored position is an offset from the landing point and
    // hiding the background hides both.
    engine::GameObject* handle = engine::GameObject::Create("JoystickHandle", &background->GetTransform());
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    handleRect->SetSizeDelta(kHandleSize);
    handleRect->SetAnchoredPosition(Vector2::Zero());
    handle->AddComponent<engine::Image>()->SetColor(kHandleColor);

    joystickBackground = backgroundRect;
    joystickHandle = handleRect;
    background->SetActive(false);
    engine::Log::Info("Joystick UI создан! Не забудь добавить спрайты для красоты.");
}

}  // namespace game
