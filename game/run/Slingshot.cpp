/*
 * Turns a screen drag into a car launch. OnUpdate reads the mouse or first touch and steps through
 * TryStartDrag, UpdateDrag and Release; UpdateDrag poses the held car and stores the pull and
 * force that Launch, the band and the tension display use. The body is held kinematic until
 * Launch, and isLaunched then blocks new drags until ResetProjectile puts the car back.
 * UpgradeManager's rope level selects the force limit and the visuals, with a showcase when a new
 * look is unlocked.
 */
#include "game/run/Slingshot.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "game/vehicle/carController.h"

namespace game
{

using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace
{

// Divides by an authored extent that may be zero: a zero extent contributes nothing.
float SafeRatio(float value, float extent)
{
    return extent == 0.0f ? 0.0f : value / extent;
}

}  // namespace

void Slingshot::Reflect(engine::TypeBuilder<Slingshot>& t)
{
    t.Name("game::Slingshot").Base<engine::Component>();
    t.Field("tensionFillImage", &Slingshot::tensionFillImage);
    t.Field("tensionText", &Slingshot::tensionText);
    t.Field("tensionTextFormat", &Slingshot::tensionTextFormat);
    t.Field("leftPost", &Slingshot::leftPost);
    t.Field("rightPost", &Slingshot::rightPost);
    t.Field("projectile", &Slingshot::projectile);
    t.Field("minForce", &Slingshot::minForce);
    t.Field("maxForce", &Slingshot::maxForce);
    t.Field("useRopeLevelUpgrade", &Slingshot::useRopeLevelUpgrade);
    t.Field("forceLevels", &Slingshot::forceLevels);
    t.Field("maxPullDistance", &Slingshot::maxPullDistance);
    t.Field("minPullDistance", &Slingshot::minPullDistance);
    t.Field("rope", &Slingshot::rope);
    t.Field("ropeMaterial", &Slingshot::ropeMaterial);
    t.Field("ropeColor", &Slingshot::ropeColor);
    t.Field("ropeWidth", &Slingshot::ropeWidth);
    t.Field("ropeSegments", &Slingshot::ropeSegments);
    t.Field("slingshotAudioSource", &Slingshot::slingshotAudioSource);
    t.Field("pullStartSound", &Slingshot::pullStartSound);
    t.Field("pullStartVolume", &Slingshot::pullStartVolume);
    t.Field("launchSound", &Slingshot::launchSound);
    t.Field("launchVolume", &Slingshot::launchVolume);
    t.Field("releaseWeakSound", &Slingshot::releaseWeakSound);
    t.Field("releaseWeakVolume", &Slingshot::releaseWeakVolume);
    t.Field("visualLevels", &Slingshot::visualLevels);
    t.Field("hideOnShowcase", &Slingshot::hideOnShowcase);
    t.Field("upgradeAudioSource", &Slingshot::upgradeAudioSource);
    t.Field("showcaseStartSound", &Slingshot::showcaseStartSound);
    t.Field("showcaseStartVolume", &Slingshot::showcaseStartVolume);
    t.Field("upgradeSound", &Slingshot::upgradeSound);
    t.Field("upgradeSoundVolume", &Slingshot::upgradeSoundVolume);
    t.Field("carForwardOffset", &Slingshot::carForwardOffset);
    t.Field("carWidth", &Slingshot::carWidth);
    t.Field("lookAheadDistance", &Slingshot::lookAheadDistance);
    t.Field("maxSideDistance", &Slingshot::maxSideDistance);
    t.Field("ropeSmoothness", &Slingshot::ropeSmoothness);
    t.Field("useImpulse", &Slingshot::useImpulse);
    t.Field("dragVerticalPercent", &Slingshot::dragVerticalPercent);
    t.Field("dragHorizontalPercent", &Slingshot::dragHorizontalPercent);
    t.Method("ResetProjectile", &Slingshot::ResetProjectile);
    // Replaces the whole forceLevels table, including entries edited by hand.
    t.Command("Generate Table (50 to 200)",
              [](Slingshot& s) { s.GenerateForceTable(50.0f, 200.0f, 40, 1.0f, 5.0f); });
    t.Command("Preview All Levels", [](Slingshot& s) { s.PreviewAllLevels(); });
    t.Command("Force Apply Visuals", [](Slingshot& s) { s.ApplyRopeLevelVisuals(); });
}

void Slingshot::OnStart()
{
    CarReference* cars = CarReference::Instance.Get();
    // A body assigned beforehand wins over the current car here; a later OnCarChanged replaces it
    // in either case.
    if (!projectile && cars)
        projectile = cars->CarRb;
    if (cars)
    {
        carChangedListener_ = cars->OnCarChanged.Add([this] { OnCarChanged(); });
        carChangedSubscribed_ = true;
    }

    if (leftPost && rightPost)
    {
        const Vector3 left = leftPost->Position();
        const Vector3 right = rightPost->Position();
        // The rest position is the midpoint between the posts. The launch direction is horizontal
        // and at right angles to the line joining them.
        startPosition = (left + right) * 0.5f;
        forwardDirection = Vector3::Cross(right - left, Vector3::Up()).Normalized();
        // Swapped left and right posts would give the opposite direction, so it is flipped to
        // point towards +Z.
        if (Vector3::Dot(forwardDirection, Vector3::Forward()) < 0.0f)
            forwardDirection = -forwardDirection;
    }
    else
    {
        startPosition = GetTransform().Position();
        forwardDirection = Vector3::Forward();
    }

    if (projectile)
    {
        projectile->SetIsKinematic(true);
        PlaceAtLaunchPose();
    }
    isLaunched = false;
    // The line must exist before ConnectUpgrades, because ApplyRopeLevelVisuals may put a level's
    // material on it.
    SetupRope();

    if (UpgradeManager::Instance)
        ConnectUpgrades();
    else
    {
        engine::Log::Warning("Slingshot: UpgradeManager ещё не готов, жду...");
        waitForUpgrades_ = StartRoutine(WaitForUpgradeManager());
    }
    UpdateRope();
}

// Needs a live UpgradeManager; both callers test for it first. The current level is stored before
// subscribing, so the first change event is compared with the level already in effect.
void Slingshot::ConnectUpgrades()
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    previousRopeLevel = upgrades->RopeLevel();
    ropeLevelListener_ = upgrades->OnRopeLevelChanged.Add([this](int level) { OnRopeLevelUpgraded(level); });
    ropeLevelSubscribed_ = true;
    ApplyRopeLevelVisuals();
}

// Checks once per frame until the manager appears, then does the same hookup that OnStart does
// when it is already there.
engine::Routine Slingshot::WaitForUpgradeManager()
{
    while (!UpgradeManager::Instance)
        co_await engine::WaitFrame{};
    ConnectUpgrades();
    engine::Log::Info("Slingshot: UpgradeManager найден, визуал применён");
}

void Slingshot::OnDestroy()
{
    // The flags tell whether a subscription was ever made. The singletons are looked up again
    // because either may already be gone at this point.
    if (carChangedSubscribed_)
        if (CarReference* cars = CarReference::Instance.Get())
            cars->OnCarChanged.Remove(carChangedListener_);
    if (ropeLevelSubscribed_)
        if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
            upgrades->OnRopeLevelChanged.Remove(ropeLevelListener_);
    carChangedSubscribed_ = ropeLevelSubscribed_ = false;
}

// Input goes first so that the band and the tension display show this frame's pull.
void Slingshot::OnUpdate()
{
    HandleInput();
    UpdateRope();
    UpdateTensionUI();
}

void Slingshot::HandleInput()
{
    if (!inputEnabled_)
        return;
    Vector2 point{0.0f, 0.0f};
    bool down = false;
    bool held = false;
    bool up = false;
    // Independent tests: the press frame is also a held frame, so it starts and updates the drag.
    if (engine::Input::GetMouseButtonDown(0))
    {
        down = true;
        point = engine::Input::MousePosition();
    }
    if (engine::Input::GetMouseButton(0))
    {
        held = true;
        point = engine::Input::MousePosition();
    }
    if (engine::Input::GetMouseButtonUp(0))
        up = true;

    // An active touch replaces the mouse flags read above, so one finger does not drive the drag
    // through two sources.
    if (engine::Input::TouchCount() > 0)
    {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        point = touch.position;
        down = touch.phase == engine::TouchPhase::Began;
        held = touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary;
        up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // A tap on a button or panel (the mouse is finger 0 too) must not pull the band.
        if (engine::EventSystem::IsTouchOnUi(touch.fingerId))
            down = held = up = false;
    }

    // The order lets a press and release within one frame run through start, update and release.
    // Release takes no point: it uses the pull already stored by UpdateDrag.
    if (down && !isDragging)
        TryStartDrag(point);
    if (held && isDragging)
        UpdateDrag(point);
    if (up && isDragging)
        Release();
}

void Slingshot::TryStartDrag(Vector2 point)
{
    // After a launch no drag can start until ResetProjectile clears isLaunched.
    if (!projectile || isLaunched)
        return;
    pullSoundPlayed = false;
    dragStartScreenPos = point;
    isDragging = true;
    if (VibrationManager* haptics = VibrationManager::Instance.Get())
        haptics->PlayWarning();
}

void Slingshot::UpdateDrag(Vector2 point)
{
    engine::RigidBody* body = projectile.Get();
    if (!body)
        return;
    const Vector3 s = startPosition;
    const Vector3 f = forwardDirection;
    // r points to the right of the launch direction, so dragging right moves the car right.
    Vector3 r = Vector3::Cross(Vector3::Up(), f);
    r = r.Magnitude() <= 0.00001f ? Vector3::Zero() : r.Normalized();
    const float height = static_cast<float>(engine::Screen::Height());
    const float width = static_cast<float>(engine::Screen::Width());

    // A zero screen size, percent or ellipse axis gives no movement along that axis.
    const float along = SafeRatio((point.y - dragStartScreenPos.y), height) * 100.0f *
                        SafeRatio(maxPullDistance, dragVerticalPercent);
    const float side = SafeRatio((point.x - dragStartScreenPos.x), width) * 100.0f *
                       SafeRatio(maxSideDistance, dragHorizontalPercent);
    Vector3 d = f * along + r * side;
    // The car cannot be pushed ahead of the rest position: the forward part is removed and the
    // sideways part is kept.
    if (Vector3::Dot(d, f) > 0.0f)
        d = d - f * Vector3::Dot(d, f);

    float back = -Vector3::Dot(d, f);
    const float lateral = Vector3::Dot(d, r);
    const float qb = SafeRatio(back, maxPullDistance);
    const float ql = SafeRatio(lateral, maxSideDistance);
    // The allowed area is an ellipse with the two maximum distances as half-axes; q above 1 is
    // outside it.
    const float q = qb * qb + ql * ql;
    Vector3 carPosition;
    if (q > 1.0f)
    {
        // Dividing both parts by the root moves the car onto the edge while keeping its direction.
        // A full pull back together with a full pull sideways gives q = 2, so each shrinks to
        // about 0.71 of its maximum.
        const float root = std::sqrt(q);
        carPosition = s + r * (lateral / root) - f * (back / root);
        back = back / root;
    }
    else
        carPosition = s + d;

    Quaternion carRotation = body->Rotation();
    // The car is aimed at a point ahead of the rest position, so a pull to the left turns its nose
    // to the right. Launch pushes along this heading.
    const Vector3 target = s + f * lookAheadDistance;
    Vector3 look = target - carPosition;
    look.y = 0.0f;
    // Too close to the aim point there is no reliable direction, so the body keeps its present
    // rotation.
    if (look.Magnitude() > 0.1f)
        carRotation = Quaternion::LookRotation(look.Normalized(), Vector3::Up());
    body->SetPosition(carPosition);
    body->SetRotation(carRotation);
    // UpdateRope reads the transform later in the same frame, so the pose is written there as well
    // as to the body.
    body->GetTransform().SetPositionAndRotation(carPosition, carRotation);

    // The backward part alone counts as pull; moving sideways adds no force.
    currentPullDistance_ = std::fabs(back);
    float t = 0.0f;
    // Maps the pull from its minimum to its maximum onto 0..1. With limits 2 and 10, a pull of 6
    // gives 0.5 and a force halfway between minForce and the current maximum. Equal limits leave t
    // at 0, and so minForce.
    if (maxPullDistance != minPullDistance && maxPullDistance != 0.0f)
        t = Mathf::Clamp01((currentPullDistance_ - minPullDistance) / (maxPullDistance - minPullDistance));
    currentForce_ = minForce + t * (CurrentMaxForce() - minForce);

    // Sounds once per drag, when the pull first becomes strong enough to launch; TryStartDrag
    // rearms it.
    if (!pullSoundPlayed && currentPullDistance_ >= minPullDistance)
    {
        if (engine::AudioSource* source = slingshotAudioSource.Get(); source && pullStartSound)
        {
            source->clip = pullStartSound;
            source->loop = false;
            source->volume = pullStartVolume;
            source->Play();
        }
        pullSoundPlayed = true;
    }
}

float Slingshot::CurrentMaxForce() const
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!useRopeLevelUpgrade || !upgrades)
        return maxForce;
    return GetMaxForceForLevel(upgrades->RopeLevel());
}

// Levels count from 1 and entries from 0. Out-of-range levels use the nearest end: with 40
// entries, level 0 reads the first and level 45 the last. An empty table falls back to maxForce.
float Slingshot::GetMaxForceForLevel(int level) const
{
    if (forceLevels.empty())
        return maxForce;
    const int last = static_cast<int>(forceLevels.size()) - 1;
    return forceLevels[static_cast<size_t>(Mathf::Clamp(level - 1, 0, last))];
}

void Slingshot::Release()
{
    // Cuts off the pull sound before Launch or SnapBack plays its one-shot on the same source.
    if (engine::AudioSource* source = slingshotAudioSource.Get())
        source->Stop();
    isDragging = false;
    if (!projectile)
        return;
    if (currentPullDistance_ >= minPullDistance)
    {
        GameManager* manager = GameManager::Instance.Get();
        // A strong enough pull still snaps back when the player has no gas. Without a GameManager
        // there is no gas check.
        if (!manager || manager->PlayerHasGas())
        {
            Launch();
            return;
        }
    }
    SnapBack();
}

void Slingshot::SnapBack()
{
    PlaceAtLaunchPose();
    PlayOnce(slingshotAudioSource, releaseWeakSound, releaseWeakVolume);
    if (VibrationManager* haptics = VibrationManager::Instance.Get())
        haptics->PlayLight();
}

// Expects a projectile, which Release has checked.
void Slingshot::Launch()
{
    engine::RigidBody* body = projectile.Get();
    isLaunched = true;
    PlayOnce(slingshotAudioSource, launchSound, launchVolume);
    if (VibrationManager* haptics = VibrationManager::Instance.Get())
        haptics->PlayRigid();
    body->SetIsKinematic(false);
    // Leftover motion is cleared so that the push alone sets the launch speed.
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
    const Vector3 push = body->GetTransform().Forward() * currentForce_;
    body->AddForce(push, useImpulse ? engine::ForceMode::Impulse : engine::ForceMode::VelocityChange);
    if (GameManager* manager = GameManager::Instance.Get())
    {
        manager->StartDriving();
        MissionSystem::ReportProgress("UseSlingshot", 1);
    }
    engine::Log::Info("Slingshot: Launched! Force={0:F1}", currentForce_);
}

// Sets position and rotation but leaves velocity and the kinematic flag alone; callers handle
// those themselves.
void Slingshot::PlaceAtLaunchPose()
{
    engine::RigidBody* body = projectile.Get();
    if (!body)
        return;
    const Quaternion rotation = Quaternion::LookRotation(forwardDirection, Vector3::Up());
    body->SetPosition(startPosition);
    body->SetRotation(rotation);
    body->GetTransform().SetPositionAndRotation(startPosition, rotation);
}

void Slingshot::PlayOnce(const Ref<engine::AudioSource>& source,
                         const std::shared_ptr<engine::AudioClip>& clip, float volume)
{
    if (engine::AudioSource* s = source.Get(); s && clip)
        s->PlayOneShot(clip, volume);
}

// At least two points, which also keeps the divisor count - 1 in UpdateRope above zero.
int Slingshot::RopeSegmentCount() const
{
    return ropeSegments < 2 ? 2 : ropeSegments;
}

void Slingshot::SetupRope()
{
    if (!rope)
    {
        engine::GameObject* child = engine::GameObject::Create("Rope", &GetTransform());
        rope = child->AddComponent<engine::LineRenderer>();
    }
    engine::LineRenderer* line = rope.Get();
    if (!line)
        return;
    line->startWidth = ropeWidth;
    line->endWidth = ropeWidth;
    // ropeColor matters only without a material; with one, neither this method nor UpdateRope
    // tints the line.
    if (ropeMaterial)
        line->material = ropeMaterial;
    else
    {
        line->material = engine::Material::Create("Sprites/Default");
        line->startColor = ropeColor;
        line->endColor = ropeColor;
    }
    line->SetPositionCount(RopeSegmentCount());
    line->useWorldSpace = true;
}

// Each whole unit of ropeSmoothness applies the curve once more, and a value below 1 leaves t
// linear. For t = 0.25 one pass gives about 0.156 and two give about 0.066. The ends 0 and 1 stay
// fixed, so the band sections still meet.
float Slingshot::SmoothStep(float t) const
{
    t = Mathf::Clamp01(t);
    const int passes = static_cast<int>(ropeSmoothness);
    for (int i = 0; i < passes; ++i)
        t = t * t * (3.0f - 2.0f * t);
    return t;
}

void Slingshot::UpdateRope()
{
    engine::LineRenderer* line = rope.Get();
    if (!line || !leftPost || !rightPost)
        return;
    const Vector3 left = leftPost->Position();
    const Vector3 right = rightPost->Position();
    const int count = RopeSegmentCount();
    const float last = static_cast<float>(count - 1);
    if (line->PositionCount() != count)
        line->SetPositionCount(count);
    engine::RigidBody* body = projectile.Get();

    // With no car in the band it is a straight line between the posts.
    if (ropeDetached || !body)
    {
        for (int i = 0; i < count; ++i)
            line->SetPosition(i, Vector3::Lerp(left, right, Mathf::Clamp01(static_cast<float>(i) / last)));
        if (!ropeMaterial)
            line->startColor = line->endColor = ropeColor;
        return;
    }

    const engine::Transform& car = body->GetTransform();
    const Vector3 rear = car.Position() - car.Forward() * carForwardOffset;
    // The band lets go when the car's rear, not its centre, passes the rest position. The points
    // keep their last shape for this frame, and the straight band follows on the next.
    if (isLaunched && Vector3::Dot(rear - startPosition, forwardDirection) >= 0.0f)
    {
        ropeDetached = true;
        return;
    }
    const Vector3 half = car.Right() * (carWidth / 2.0f);
    const Vector3 rearLeft = rear - half;
    const Vector3 rearRight = rear + half;
    // The first 35 percent of the points run from the left post to the car's rear left corner, the
    // middle 30 percent lie across the rear, and the rest lead to the right post. Neighbouring
    // sections share a corner, so the band has no gaps.
    for (int i = 0; i < count; ++i)
    {
        const float u = static_cast<float>(i) / last;
        Vector3 p;
        if (u < 0.35f)
            p = Vector3::Lerp(left, rearLeft, SmoothStep(u / 0.35f));
        else if (u > 0.65f)
            p = Vector3::Lerp(rearRight, right, SmoothStep((u - 0.65f) / 0.35f));
        else
            p = Vector3::Lerp(rearLeft, rearRight, Mathf::Clamp01((u - 0.35f) / 0.3f));
        line->SetPosition(i, p);
    }
    if (!ropeMaterial)
    {
        const float tension = Mathf::Clamp01(SafeRatio(currentPullDistance_, maxPullDistance));
        const engine::Color taut{1.0f, 0.3f, 0.1f, 1.0f};
        line->startColor = line->endColor = engine::Color::Lerp(ropeColor, taut, tension);
    }
}

void Slingshot::UpdateTensionUI()
{
    // Measured from zero, unlike the force: with limits 2 and 10, a pull of 6 shows 60 percent
    // although the force is only halfway up its range.
    const float t = Mathf::Clamp01(SafeRatio(currentPullDistance_, maxPullDistance));
    if (engine::Image* bar = tensionFillImage.Get())
        bar->SetFillAmount(t);
    if (engine::Text* label = tensionText.Get())
    {
        // Formatted again only when the tension (to the bit) or the format moved: most frames neither does.
        const std::string& shown =
            tensionLabel_.Get([&] { return engine::TextFormat::Format(tensionTextFormat, t * 100.0f); },
                              std::bit_cast<uint32_t>(t), tensionTextFormat);
        // Comparing with the label itself also restores the text if something else has changed it.
        if (label->GetText() != shown)
            label->SetText(shown);
    }
}

// The drag, launch and rope state is cleared even when there is no projectile. ropeDetached has to
// be reset here, or the band would stay straight behind the returned car.
void Slingshot::ResetProjectile()
{
    if (engine::RigidBody* body = projectile.Get())
    {
        body->SetIsKinematic(true);
        PlaceAtLaunchPose();
        engine::Log::Info("mashina: back at the launch pose (" + body->Name() + ")");
        engine::Log::Info("mashina: start position ({0:F2}, {1:F2}, {2:F2})", startPosition.x,
                          startPosition.y, startPosition.z);
        engine::Log::Info("mashina: kinematic {0}", body->IsKinematic());
    }
    isDragging = false;
    isLaunched = false;
    ropeDetached = false;
    currentPullDistance_ = 0.0f;
    currentForce_ = 0.0f;
    if (CarReference* cars = CarReference::Instance.Get())
    {
        if (RagdollOnCrash* ragdoll = cars->Ragdoll.Get())
            ragdoll->ResetRagdoll();
        if (CarUpgradeStats* stats = cars->UpgradeStats.Get())
            stats->UpdateStats();
        if (carController* controller = cars->Controller.Get())
            controller->ResetSkids();
    }
    ApplyRopeLevelVisuals();
}

// After a launch the new body is taken over but left where it is, so a swap does not pull it out
// of the run.
void Slingshot::OnCarChanged()
{
    CarReference* cars = CarReference::Instance.Get();
    projectile = cars ? cars->CarRb : Ref<engine::RigidBody>();
    engine::RigidBody* body = projectile.Get();
    if (!body || isLaunched)
        return;
    body->SetIsKinematic(true);
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
    PlaceAtLaunchPose();
}

void Slingshot::ApplyRopeLevelVisuals()
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
    {
        engine::Log::Warning("Slingshot: UpgradeManager == null, визуал не применён");
        return;
    }
    if (visualLevels.empty())
    {
        engine::Log::Info("Slingshot: visualLevels пустой, нечего применять");
        return;
    }
    // Everything is switched off before the chosen entry is switched on, so an object listed in
    // several entries ends up on if the chosen one includes it.
    for (const auto& entry : visualLevels)
        for (const auto& object : entry.objectsToEnable)
            if (object)
                object->SetActive(false);

    const int ropeLevel = upgrades->RopeLevel();
    // With entries for levels 1, 5 and 10 in that order, rope level 7 selects 5. In the order 1,
    // 10, 5, level 12 would also select 5, so the list should be kept ascending.
    const SlingshotVisualLevel* chosen = nullptr;
    for (const auto& entry : visualLevels)
        if (entry.level <= ropeLevel)
            chosen = &entry;  // list order decides, not the highest level
    if (!chosen)
    {
        engine::Log::Info("Slingshot: RopeLevel={0}, нет подходящей записи в visualLevels", ropeLevel);
        return;
    }
    engine::Log::Info("Slingshot: RopeLevel={0}, применяю запись для уровня {1}", ropeLevel, chosen->level);
    for (const auto& object : chosen->objectsToEnable)
        if (object)
            object->SetActive(true);
    // An entry without a material keeps the previous one. Once set, ropeMaterial also ends the
    // tension tint in UpdateRope.
    if (chosen->ropeMaterial)
    {
        ropeMaterial = chosen->ropeMaterial;
        if (engine::LineRenderer* line = rope.Get())
            line->material = ropeMaterial;
    }
}

void Slingshot::OnRopeLevelUpgraded(int newLevel)
{
    engine::Log::Info("Slingshot: RopeLevel изменился на {0}, обновляю визуал", newLevel);
    const SlingshotVisualLevel* unlocked = nullptr;
    // Looks for an entry crossed by this change: going from 3 to 6 finds one for level 5, going
    // from 5 to 6 does not. The last match in the list wins, and a drop in level finds none.
    for (const auto& entry : visualLevels)
        if (previousRopeLevel < entry.level && entry.level <= newLevel)
            unlocked = &entry;
    // Updated after the search, which still needs the old level.
    previousRopeLevel = newLevel;
    if (unlocked && unlocked->upgradeEffect.HasEffect())
    {
        // A running showcase is stopped first so that two do not overlap.
        StopRoutine(activeShowcase_);
        activeShowcase_ = StartRoutine(PlayVisualShowcase(*unlocked));
    }
    else
        ApplyRopeLevelVisuals();
}

// Takes the entry by value: the routine outlives the caller's loop, and its own copy stays valid
// if visualLevels changes meanwhile.
engine::Routine Slingshot::PlayVisualShowcase(SlingshotVisualLevel entry)
{
    co_await UpgradeEffect::Play(
        entry.upgradeEffect,
        [this]
        {
            // The look changes inside the showcase, together with its sound and vibration, rather
            // than at the moment the level rises.
            ApplyRopeLevelVisuals();
            PlayOnce(upgradeAudioSource, upgradeSound, upgradeSoundVolume);
            if (VibrationManager* haptics = VibrationManager::Instance.Get())
                haptics->PlaySuccess();
        },
        hideOnShowcase, [this] { PlayOnce(upgradeAudioSource, showcaseStartSound, showcaseStartVolume); });
    activeShowcase_.Reset();
}

// Fills forceLevels with small steps and a larger one after each fifth level, stretched to fit the
// range. A negative count gives an empty table.
void Slingshot::GenerateForceTable(float startForce, float endForce, int levels, float smallStep,
                                   float bigStep)
{
    auto step = [&](int i)
    {
        return (i + 1) % 5 == 0 ? bigStep : smallStep;
    };
    float raw = startForce;
    for (int i = 0; i < levels; ++i)
        raw += step(i);
    // The last step is left out of the span on purpose: the final two entries both reach endForce.
    const float scale = (endForce - startForce) / ((raw - startForce) - (smallStep + bigStep));
    forceLevels.assign(static_cast<size_t>(levels < 0 ? 0 : levels), 0.0f);
    float c = startForce;
    for (int i = 0; i < levels; ++i)
    {
        forceLevels[static_cast<size_t>(i)] = Mathf::Round(c);
        c += scale * step(i);
    }
    if (levels > 0)
        forceLevels.back() = endForce;
    engine::Log::Info("Таблица сгенерирована: {0} уровней, от {1} до {2}", levels, startForce, endForce);
    PreviewAllLevels();
}

void Slingshot::PreviewAllLevels() const
{
    if (forceLevels.empty())
    {
        engine::Log::Info("Таблица пустая! Нажми 'Generate Table'");
        return;
    }
    std::string text = "=== Slingshot Force Table ===\n";
    for (size_t i = 0; i < forceLevels.size(); ++i)
    {
        const float value = forceLevels[i];
        // The gain over the level before; the first level has none and prints 0.
        const float difference = i == 0 ? 0.0f : value - forceLevels[i - 1];
        const int level = static_cast<int>(i) + 1;
        text += engine::TextFormat::Format("Lv.{0,2}: {1,6:F0} (+{2,4:F0}){3}\n", level, value, difference,
                                           level % 5 == 0 ? " <<<" : "");
    }
    engine::Log::Info(text);
}

}  // namespace game
