/*
 * Runs a popup that offers diamonds for a rewarded video. Show activates the root and tweens the
 * background's alpha and the panel's scale up from zero; Hide reverses both and deactivates the
 * root once the scale tween completes. The watch button hands AdvertController a callback that
 * credits DiamondManager and then closes the popup. The isShowing_ flag spans the time from Show
 * to the end of the closing animation.
 */
#include "game/ads/DiamondPopup.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdvertController.h"
#include "game/currency/DiamondManager.h"

namespace game
{

void DiamondPopup::Reflect(engine::TypeBuilder<DiamondPopup>& t)
{
    t.Name("game::DiamondPopup").Base<engine::Component>();
    t.Field("popupRoot", &DiamondPopup::popupRoot);
    t.Field("popupPanel", &DiamondPopup::popupPanel);
    t.Field("backgroundFade", &DiamondPopup::backgroundFade);
    t.Field("watchAdButton", &DiamondPopup::watchAdButton);
    t.Field("closeButton", &DiamondPopup::closeButton);
    t.Field("diamondReward", &DiamondPopup::diamondReward);
    t.Field("rewardedPlacement", &DiamondPopup::rewardedPlacement);
    t.Field("showDuration", &DiamondPopup::showDuration);
    t.Field("hideDuration", &DiamondPopup::hideDuration);
    t.Field("showEase", &DiamondPopup::showEase);
    t.Field("hideEase", &DiamondPopup::hideEase);
    t.Method("Show", &DiamondPopup::Show);
    t.Method("Hide", &DiamondPopup::Hide);
    t.Method("OnWatchAdClick", &DiamondPopup::OnWatchAdClick);
    t.Method("OnCloseClick", &DiamondPopup::OnCloseClick);
}

void DiamondPopup::OnCreate()
{
    // A duplicate destroys its own game object and leaves the first popup as Instance.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    // The root starts inactive to match isShowing_; Show turns it on.
    if (engine::GameObject* root = popupRoot.Get())
        root->SetActive(false);
}

void DiamondPopup::OnStart()
{
    if (engine::Button* button = watchAdButton.Get())
        watchListener_ = button->onClick.AddListener([this] { OnWatchAdClick(); });
    if (engine::Button* button = closeButton.Get())
        closeListener_ = button->onClick.AddListener([this] { OnCloseClick(); });
}

void DiamondPopup::OnDestroy()
{
    // The tweens act on the panel and the fade group, so they are stopped before this component
    // goes away.
    KillTweens();
    // The id is nonzero only if OnStart found the button and subscribed; the button itself may
    // already be gone by now.
    if (engine::Button* button = watchAdButton.Get(); button && watchListener_)
        button->onClick.RemoveListener(watchListener_);
    if (engine::Button* button = closeButton.Get(); button && closeListener_)
        button->onClick.RemoveListener(closeListener_);
}

void DiamondPopup::KillTweens()
{
    fadeTween_.Kill();
    scaleTween_.Kill();
}

void DiamondPopup::Show()
{
    // Still true while the closing animation plays, so a Show during that time is ignored.
    if (isShowing_)
        return;
    isShowing_ = true;
    KillTweens();
    if (engine::GameObject* root = popupRoot.Get())
        root->SetActive(true);
    if (engine::Button* button = watchAdButton.Get())
    {
        const AdvertController* ads = AdvertController::Instance.Get();
        // Availability is sampled once per opening: a video that becomes ready later doesn't
        // enable the button until the popup is opened again. No controller means a disabled
        // button.
        button->SetInteractable(ads && ads->IsRewardedAvailable(rewardedPlacement));
    }
    if (engine::CanvasGroup* fade = backgroundFade.Get())
    {
        // Alpha and scale are reset first, so each opening plays in full even if an earlier tween
        // was stopped halfway.
        fade->alpha = 0.0f;
        fadeTween_ = engine::UiTweens::Fade(*fade, 1.0f, showDuration)
                         .SetEase(engine::EaseType::OutQuad)
                         .SetUpdate(true);
    }
    if (engine::Transform* panel = popupPanel.Get())
    {
        panel->SetLocalScale({0.0f, 0.0f, 0.0f});
        scaleTween_ = engine::Tweens::Scale(*panel, 1.0f, showDuration).SetEase(showEase).SetUpdate(true);
    }
}

void DiamondPopup::Hide()
{
    if (!isShowing_)
        return;
    // Stops an unfinished opening, so closing continues from the current alpha and scale instead
    // of competing with it.
    KillTweens();
    if (engine::CanvasGroup* fade = backgroundFade.Get())
        fadeTween_ = engine::UiTweens::Fade(*fade, 0.0f, hideDuration)
                         .SetEase(engine::EaseType::InQuad)
                         .SetUpdate(true);
    engine::Transform* panel = popupPanel.Get();
    // The root is normally switched off by the scale tween's completion. Without a panel there is
    // no such tween, so the popup closes at once.
    if (!panel)
    {
        if (engine::GameObject* root = popupRoot.Get())
            root->SetActive(false);
        isShowing_ = false;
        return;
    }
    // The callback holds a Ref, not this, and checks it on completion, because the popup may be
    // destroyed while the tween runs.
    engine::Ref<DiamondPopup> self = this;
    scaleTween_ = engine::Tweens::Scale(*panel, 0.0f, hideDuration)
                      .SetEase(hideEase)
                      .SetUpdate(true)
                      .OnComplete(
                          [self]
                          {
                              DiamondPopup* popup = self.Get();
                              if (!popup)
                                  return;
                              if (engine::GameObject* root = popup->popupRoot.Get())
                                  root->SetActive(false);
                              // Cleared only after the root is off, which lets the next Show start
                              // from a fully closed popup.
                              popup->isShowing_ = false;
                          });
}

void DiamondPopup::OnWatchAdClick()
{
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads)
        return;
    // The video can outlast the popup, so the reward callback looks it up again through the Ref;
    // if it is gone, nothing is credited.
    engine::Ref<DiamondPopup> self = this;
    ads->ShowRewarded(rewardedPlacement,
                      [self]
                      {
                          DiamondPopup* popup = self.Get();
                          if (!popup)
                              return;
                          if (DiamondManager* wallet = DiamondManager::Instance.Get())
                          {
                              // The amount is read at payout, not at the click.
                              wallet->AddDiamonds(popup->diamondReward);
                              engine::Log::Info("[DiamondPopup] Выдано {0} алмазов за рекламу",
                                                popup->diamondReward);
                          }
                          // Closing waits for the reward, so a video that ends without one leaves
                          // the popup open.
                          popup->Hide();
                      });
}

}  // namespace game
