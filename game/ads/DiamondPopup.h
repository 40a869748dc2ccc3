// DiamondPopup: a popup that gives diamonds for a rewarded video: fades and scales in and out on real
// time; its watch button works only while a video is available for its placement.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tween.h"

namespace engine
{
class Button;
class CanvasGroup;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class DiamondPopup : public engine::Component
{
public:
    static inline engine::Ref<DiamondPopup> Instance;  // the first live popup; empty when none

    engine::Ref<engine::GameObject> popupRoot;        // shown while the popup is
    engine::Ref<engine::Transform> popupPanel;        // scaled in and out
    engine::Ref<engine::CanvasGroup> backgroundFade;  // faded in and out
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> closeButton;
    int diamondReward = 1;                            // diamonds per watched video
    std::string rewardedPlacement = "diamond_popup";  // rewarded placement of the watch button
    float showDuration = 0.3f;                        // fade and scale in (s, real time)
    float hideDuration = 0.2f;                        // fade and scale out (s, real time)
    engine::EaseType showEase = engine::EaseType::OutBack;
    engine::EaseType hideEase = engine::EaseType::InBack;

    void Show();
    void Hide();
    bool IsShowing() const { return isShowing_; }
    void OnWatchAdClick();
    void OnCloseClick() { Hide(); }

    static void Reflect(engine::TypeBuilder<DiamondPopup>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void KillTweens();

    engine::Tween fadeTween_;
    engine::Tween scaleTween_;
    bool isShowing_ = false;
    engine::ListenerId watchListener_ = 0;
    engine::ListenerId closeListener_ = 0;
};

}  // namespace game
