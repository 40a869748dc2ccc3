/*
 * Asks the player once for a rating and passes a yes on to the store's review flow. OnStart
 * requests the review information early, while OnMenuEnter decides whether to show the panel.
 * Either answer is stored through SetMadeChoose, which stops later prompts; ClickedYes also
 * launches the review if its information has arrived.
 */
#include "game/menu/RateUs.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/run/GameManager.h"
#include "vendors/Natives.h"

namespace game
{

void RateUs::Reflect(engine::TypeBuilder<RateUs>& t)
{
    t.Name("game::RateUs").Base<engine::Component>();
    t.Field("laterButton", &RateUs::laterButton);
    t.Field("mainPanel", &RateUs::mainPanel);
    t.Method("ClickedYes", &RateUs::ClickedYes);
    t.Method("ClickedLater", &RateUs::ClickedLater);
    t.Method("OpenAndroidReview", &RateUs::OpenAndroidReview);
}

bool RateUs::MadeChoose()
{
    // A missing key reads as 0, so a new player counts as not having answered.
    return engine::SettingsStore::Current().GetInt(LATER_PRESSED_KEY, 0) == 1;
}

void RateUs::SetMadeChoose(bool value)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(LATER_PRESSED_KEY, value ? 1 : 0);
    // Saved at once: an answer lost to an app kill would ask the player again.
    store.Save();
}

void RateUs::OnStart()
{
    if (GameManager* run = GameManager::Instance.Get())
        menuHook_ = run->onMenuEnter.AddListener([this] { OnMenuEnter(); });
    if (engine::Button* button = laterButton.Get())
        laterHook_ = button->onClick.AddListener([this] { ClickedLater(); });
    // The answer can arrive after this component is destroyed, hence the Ref. On an error
    // reviewInfo_ stays 0 and OpenAndroidReview does nothing.
    vendors::Natives::InAppReview()->RequestReviewFlow(
        [self = engine::Ref<RateUs>(this)](int error, int info)
        {
            if (!self)
                return;
            if (error != 0)
            {
                engine::Log::Warning("RateUs: the review request failed with code " + std::to_string(error));
                return;
            }
            self->reviewInfo_ = info;
        });
}

void RateUs::OnDestroy()
{
    // The listeners capture a raw this, so they must be removed before the component goes away.
    if (GameManager* run = GameManager::Instance.Get())
        run->onMenuEnter.RemoveListener(menuHook_);
    if (engine::Button* button = laterButton.Get())
        button->onClick.RemoveListener(laterHook_);
}

void RateUs::OnMenuEnter()
{
    // The test is for equality: 4 or 6 attempts show nothing, while each menu entry at 5 shows the
    // panel until an answer is stored.
    if (!MadeChoose() && GameManager::Attempts() == kAttemptsToAsk)
        if (engine::GameObject* panel = mainPanel.Get())
            panel->SetActive(true);
}

void RateUs::ClickedLater()
{
    if (engine::GameObject* panel = mainPanel.Get())
        panel->SetActive(false);
    SetMadeChoose(true);
}

void RateUs::ClickedYes()
{
    SetMadeChoose(true);
    if (engine::GameObject* panel = mainPanel.Get())
        panel->SetActive(false);
    OpenAndroidReview();
}

void RateUs::OpenAndroidReview()
{
    if (reviewInfo_ == 0)
        return;
    // The value is copied and the field cleared before the launch, so a second call returns at the
    // check above.
    const int info = reviewInfo_;
    reviewInfo_ = 0;  // the information serves one launch
    vendors::Natives::InAppReview()->LaunchReviewFlow(
        info, [] { engine::Log::Info("RateUs: the review flow finished"); });
}

}  // namespace game
