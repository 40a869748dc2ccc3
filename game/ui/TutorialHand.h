// TutorialHand: a bouncing hint hand shown until its tutorial step is done once ("tutorial_" + key).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tween.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TutorialHand : public engine::Component
{
public:
    std::string tutorialKey = "tutorial_hand";  // stored as "tutorial_" + this
    float bounceDistance = 20.0f;               // bounce height (canvas units)
    float bounceDuration = 0.5f;                // one way of the bounce (s)
    engine::EaseType bounceEase = engine::EaseType::InOutSine;

    std::string SettingsKey() const { return "tutorial_" + tutorialKey; }
    void Complete();       // stored as done and saved; the hand shrinks away
    void ResetTutorial();  // forgets it was done

    static void Reflect(engine::TypeBuilder<TutorialHand>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 start_;
    bool bouncing_ = false;  // the start position is known and must come back
    engine::Tween bounce_;
    engine::Tween shrink_;
};

}  // namespace game
