// HandTutorial: loops an animated hand showing the slingshot pull while the slingshot state is on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

namespace engine
{
class GameObject;
class Routine;
class Transform;
struct Vector3;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GameManager;
class Slingshot;

class HandTutorial : public engine::Component
{
public:
    engine::Ref<engine::GameObject> handOpen;   // open hand sprite in the world
    engine::Ref<engine::GameObject> handGrab;   // closed hand sprite in the world
    engine::Ref<engine::Transform> startPoint;  // where the hand appears
    engine::Ref<engine::Transform> endPoint;    // where it pulls down to
    float grabDelay = 1.0f;                     // open hand shown before it grabs (s, scaled)
    float pullDuration = 0.8f;                  // length of the pull (s, scaled)
    float endPause = 0.5f;                      // pause at the end of the pull (s, scaled)
    bool loop = true;                           // repeat until hidden
    engine::Ref<Slingshot> slingshot;

    void Show();  // (re)starts the animation
    void Hide();  // stops it and hides both hands
    bool PlayerStartedPulling() const;
    bool IsAnimating() const { return animation_.IsRunning(); }

    static void Reflect(engine::TypeBuilder<HandTutorial>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine TutorialRoutine();
    void SetHandPosition(const engine::Vector3& position);
    void HideHands();

    engine::RoutineHandle animation_;
    engine::Ref<GameManager> subscribed_;
    engine::ListenerId slingshotEnter_ = 0;
    engine::ListenerId drivingEnter_ = 0;
    engine::ListenerId menuEnter_ = 0;
    engine::ListenerId finishEnter_ = 0;
};

}  // namespace game
