// Slingshot: the launcher: the player drags the car back inside an ellipse, a rope wraps its rear, and a
// release with enough pull gives the car one push along its facing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TextFormat.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/run/SlingshotVisualLevel.h"

namespace engine
{
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class LineRenderer;
class Material;
class RigidBody;
class Routine;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Slingshot : public engine::Component
{
public:
    engine::Ref<engine::Image> tensionFillImage;  // tension bar
    engine::Ref<engine::Text> tensionText;
    std::string tensionTextFormat = "{0:F0}%";  // {0} = tension percent 0-100
    engine::Ref<engine::Transform> leftPost;
    engine::Ref<engine::Transform> rightPost;
    engine::Ref<engine::RigidBody> projectile;  // the car body; from CarReference when unset
    float minForce = 10.0f;                     // launch force at the minimum pull (N s)
    float maxForce = 100.0f;          // maximum force without the rope upgrade or a level table (N s)
    bool useRopeLevelUpgrade = true;  // take the maximum force from forceLevels by the rope level
    std::vector<float> forceLevels = std::vector<float>(40, 0.0f);  // maximum force per rope level (N s)
    float maxPullDistance = 5.0f;                                   // ellipse half-axis backwards (m)
    float minPullDistance = 0.5f;                                   // pull needed to launch (m)
    engine::Ref<engine::LineRenderer> rope;                         // created when unset
    std::shared_ptr<engine::Material> ropeMaterial;
    engine::Color ropeColor{0.9f, 0.7f, 0.2f, 1.0f};  // rope colour without a material
    float ropeWidth = 0.2f;                           // (m)
    int ropeSegments = 15;                            // points of the rope line
    engine::Ref<engine::AudioSource> slingshotAudioSource;
    std::shared_ptr<engine::AudioClip> pullStartSound;
    float pullStartVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> launchSound;
    float launchVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> releaseWeakSound;
    float releaseWeakVolume = 1.0f;  // 0..1
    std::vector<SlingshotVisualLevel> visualLevels;
    std::vector<engine::Ref<engine::GameObject>> hideOnShowcase;
    engine::Ref<engine::AudioSource> upgradeAudioSource;
    std::shared_ptr<engine::AudioClip> showcaseStartSound;
    float showcaseStartVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> upgradeSound;
    float upgradeSoundVolume = 1.0f;  // 0..1
    float carForwardOffset = 1.0f;    // the car stands this far ahead of the rope (m)
    float carWidth = 2.0f;            // width of the rear the rope wraps (m)
    float lookAheadDistance = 1.0f;   // while pulled the car faces this far ahead of the launch point (m)
    float maxSideDistance = 4.0f;     // ellipse half-axis sideways (m)
    float ropeSmoothness = 2.0f;      // smoothstep passes of the rope bends
    bool useImpulse = true;           // launch as an impulse; false: as a velocity change
    bool isDragging = false;
    bool isLaunched = false;
    engine::Vector3 startPosition;
    engine::Vector3 forwardDirection = engine::Vector3::Forward();
    engine::Vector2 dragStartScreenPos;
    bool ropeDetached = false;
    int previousRopeLevel = -1;
    bool pullSoundPlayed = false;
    float dragVerticalPercent = 50.0f;    // percent of the screen height that pulls maxPullDistance
    float dragHorizontalPercent = 50.0f;  // percent of the screen width that moves maxSideDistance

    float CurrentPullDistance() const { return currentPullDistance_; }
    float CurrentForce() const { return currentForce_; }
    bool InputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    float CurrentMaxForce() const;
    float GetMaxForceForLevel(int level) const;
    bool IsPulling() const { return isDragging; }
    bool IsLaunched() const { return isLaunched; }

    void TryStartDrag(engine::Vector2 point);
    void UpdateDrag(engine::Vector2 point);
    void Release();
    void ResetProjectile();
    void ApplyRopeLevelVisuals();
    void OnRopeLevelUpgraded(int newLevel);
    void GenerateForceTable(float startForce, float endForce, int levels, float smallStep, float bigStep);
    void PreviewAllLevels() const;
    float SmoothStep(float t) const;  // (int)ropeSmoothness smoothstep passes over clamp01(t)

    static void Reflect(engine::TypeBuilder<Slingshot>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleInput();
    void Launch();
    void SnapBack();
    void PlaceAtLaunchPose();
    void SetupRope();
    void UpdateRope();
    void UpdateTensionUI();
    void OnCarChanged();
    void ConnectUpgrades();
    int RopeSegmentCount() const;
    void PlayOnce(const engine::Ref<engine::AudioSource>& source,
                  const std::shared_ptr<engine::AudioClip>& clip, float volume);
    engine::Routine WaitForUpgradeManager();
    engine::Routine PlayVisualShowcase(SlingshotVisualLevel entry);

    float currentPullDistance_ = 0.0f;
    float currentForce_ = 0.0f;
    bool inputEnabled_ = true;
    engine::RoutineHandle activeShowcase_;
    engine::RoutineHandle waitForUpgrades_;
    engine::ListenerId carChangedListener_ = 0;
    engine::ListenerId ropeLevelListener_ = 0;
    bool carChangedSubscribed_ = false;
    bool ropeLevelSubscribed_ = false;
    engine::TextMemo<uint32_t, std::string> tensionLabel_;  // by the tension's bits and the format
};

}  // namespace game
