/*
 * Checks how a popup moves between closed, opening, open and closing, and when its events and
 * callbacks run on the way. The tests start a change with Open or Close, advance frames or the
 * tween manager, and compare one shared journal with the expected order. Enable and disable events
 * are written when a change starts, callbacks when it ends. The fade and scale animations are
 * checked through the values they leave on the object.
 */
#include "game/ui/Popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/OpenPopupWithCallback.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::AnimationType;
using game::Popup;
using Journal = std::vector<std::string>;

class PopupTest : public WalletFixture
{
protected:
    // Sets the object's visibility before the Popup is added, so the component is created on an
    // object that is already shown or hidden. The last object made is kept in the fixture for the
    // tests to inspect.
    Popup* MakePopup(bool visible = false)
    {
        object = Make("Popup");
        object->AddComponent<engine::RectTransform>();
        object->SetActive(visible);
        Popup* popup = object->AddComponent<Popup>();
        popup->onEnablePopup.AddListener([this] { journal.push_back("enabled"); });
        popup->onDisablePopup.AddListener([this] { journal.push_back("disabled"); });
        return popup;
    }
    // The text is copied into the callback because it runs after this call has returned. The
    // journal is reached through the fixture, which must outlive the popup's animation.
    std::function<void()> Note(std::string text)
    {
        return [this, text]
        {
            journal.push_back(text);
        };
    }

    engine::GameObject* object = nullptr;
    Journal journal;
};

// Follows one full open and close cycle with extra calls at each stage. A call during an animation
// loses its callback, while a call for a state already reached runs its callback at once.
TEST_F(PopupTest, RepeatedTapsDuringAnAnimationAreDroppedWithTheirCallbacks)
{
    Popup* popup = MakePopup();
    popup->Open(Note("opened"));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(popup->IsAnimating());
    // The opening is still running, so this call and the Close after it are ignored. Neither text
    // appears in the journal, not even after the animation ends.
    popup->Open(Note("second open"));
    popup->Close(Note("early close"));
    Frames(40);  // 0.33 s, past the 0.25 s fade
    EXPECT_TRUE(popup->IsOpen());
    popup->Open(Note("already open"));
    popup->Close(Note("closed"));
    popup->Close(Note("second close"));
    // Closing has just begun, so "disabled" is present and "closed" is not. "already open" came
    // without a second "enabled", as nothing was animated.
    EXPECT_EQ(journal, (Journal{"enabled", "opened", "already open", "disabled"}));
    Frames(40);
    EXPECT_FALSE(object->ActiveSelf());
    popup->Close(Note("already closed"));
    EXPECT_EQ(journal,
              (Journal{"enabled", "opened", "already open", "disabled", "closed", "already closed"}));
}

TEST_F(PopupTest, APopupVisibleAtLoadCountsAsClosed)
{
    Popup* popup = MakePopup(true);
    // Close without a callback on a popup that counts as closed must do nothing and start no
    // animation.
    popup->Close();
    EXPECT_FALSE(popup->IsAnimating());
    popup->Close(Note("at once"));
    // Just the callback is recorded: no disable event is raised, and the object stays visible
    // because no closing took place.
    EXPECT_EQ(journal, Journal{"at once"});
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(PopupTest, FadeRunsOnRealTimeAndSetsTouchBlockingAtTheEnd)
{
    Popup* popup = MakePopup();
    engine::Time::SetTimeScale(0.0f);
    popup->Open();
    auto* group = object->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // the fade added one
    EXPECT_EQ(group->alpha, 0.0f);
    // 15 frames of 1/120 s are half of the 0.25 s fade. The bounds are wide, so the test does not
    // fix the exact easing curve.
    Frames(15);  // 0.125 s: half way
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    Frames(30);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    group->alpha = 0.5f;  // closing starts from the current alpha
    popup->Close();
    // The fade out must not jump back to 1 first, which would show as a flash on a half-faded
    // popup.
    EXPECT_EQ(group->alpha, 0.5f);
    Frames(30);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(object->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PopupTest, ScaleStartsFromZeroOnTheNamedAxesAndShowsTheShadowOnlyWhenOpen)
{
    engine::GameObject* shadow = Make("Shadow");
    object = nullptr;
    Popup* popup = MakePopup();
    engine::Transform& transform = object->GetTransform();
    // The z scale differs from x and y so that the checks can show it is left alone while the
    // other two go to 0 and back to 2.
    transform.SetLocalScale({2.0f, 2.0f, 3.0f});
    // The initial scale is taken at creation: make a fresh popup on the scaled object.
    engine::Object::Destroy(popup);
    popup = object->AddComponent<Popup>();
    popup->shadow = shadow;
    popup->openSettings.animationType = AnimationType::Scale;
    popup->closeSettings.animationType = AnimationType::Scale;
    popup->Open();
    EXPECT_EQ(transform.LocalScale(), (engine::Vector3{0.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(shadow->ActiveSelf());
    Frames(40);
    EXPECT_EQ(transform.LocalScale(), (engine::Vector3{2.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(shadow->ActiveSelf());
    popup->Close();
    // The shadow stays for the whole closing animation and is hidden at its end, while on opening
    // it waits until the popup has full size.
    EXPECT_TRUE(shadow->ActiveSelf());
    Frames(40);
    EXPECT_EQ(transform.LocalScale(), (engine::Vector3{0.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(shadow->ActiveSelf());
}

TEST_F(PopupTest, AZeroDurationJumpsToTheEndAndCompletesAtTheNextTweenUpdate)
{
    for (AnimationType type : {AnimationType::Fade, AnimationType::Scale})
    {
        journal.clear();
        Popup* popup = MakePopup();
        popup->openSettings = {type, 0.0f, engine::EaseType::OutQuad, 3};
        popup->closeSettings = {type, 0.0f, engine::EaseType::InQuad, 3};
        popup->Open(Note("opened"));
        // Even with no duration the callback does not run inside Open, so a caller can rely on it
        // coming later.
        EXPECT_TRUE(journal.empty());
        // No time passes in this update, yet it is enough to finish a tween of zero length.
        engine::TweenManager::Update(0.0f, 0.0f);
        EXPECT_TRUE(popup->IsOpen());
        popup->Close(Note("closed"));
        engine::TweenManager::Update(0.0f, 0.0f);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(journal, (Journal{"enabled", "opened", "disabled", "closed"})) << static_cast<int>(type);
    }
}

// The driver passes its own events on as the popup's callbacks, so they follow the same rules: at
// once when there is nothing to close, otherwise after the animation.
TEST_F(PopupTest, OpenPopupWithCallbackRaisesItsEventsOnceThePopupIsDone)
{
    Popup* popup = MakePopup();
    auto* driver = Make("Driver")->AddComponent<game::OpenPopupWithCallback>();
    driver->popup = popup;
    driver->openCallback.AddListener(Note("open callback"));
    driver->closeCallback.AddListener(Note("close callback"));
    driver->Close();  // not open: at once
    driver->Open();
    Frames(40);
    driver->Close();
    Frames(40);
    EXPECT_EQ(journal, (Journal{"close callback", "enabled", "open callback", "disabled", "close callback"}));
}

}  // namespace
}  // namespace metatest
