/*
 * Checks tweens on UI components: which ones a kill reaches, and how values move through the
 * widgets. Both tests start tweens, step time with Frames and then read the components back. By
 * the expected values eight frames make one second, so a one-second tween from 0 to 10 stands at 5
 * after four.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace tweentest
{
namespace
{

using UiTweensTest = TweenFixture;

TEST_F(UiTweensTest, KillAllTakesTheTweensOfATargetAndItsTransformTogether)
{
    GameObject* panel = GameObject::Create("Panel");
    RectTransform* rect = panel->AddComponent<RectTransform>();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    GameObject* other = GameObject::Create("Other");
    Tweens::Scale(panel->GetTransform(), 2.0f, 1);
    UiTweens::AnchorPosY(*rect, 50, 1);
    Tween fade = UiTweens::Fade(*group, 0, 1);
    Tween elsewhere = Tweens::MoveX(other->GetTransform(), 5, 1);
    Frames(1);
    EXPECT_TRUE(TweenManager::IsTweening(*rect));
    // Killing by the rect also takes tweens on its transform, but not the fade, whose target is
    // another component of the same object.
    EXPECT_EQ(TweenManager::KillAll(*rect), 2);  // the transform's scale and the rect's anchored y
    EXPECT_FALSE(TweenManager::IsTweening(panel->GetTransform()));
    EXPECT_TRUE(fade.IsActive());
    // Passing true finishes a tween before removing it, which is why alpha lands on 0 instead of
    // staying part-way.
    EXPECT_EQ(TweenManager::KillAll(*panel, true), 1);  // the object: its components' tweens
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);                // completed first
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(UiTweensTest, UiValuesTweenThroughTheirWidgets)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", &canvas->GetTransform());
    bar->AddComponent<RectTransform>()->SetAnchoredPosition({10, 20});
    Slider* slider = bar->AddComponent<Slider>();
    // The slider clamps to its range, so the maximum is raised to take in the tween's target of
    // 10.
    slider->SetMaxValue(10);
    int notified = 0;
    slider->onValueChanged.AddListener([&](float) { ++notified; });
    UiTweens::Value(*slider, 10, 1).SetEase(EaseType::Linear);
    UiTweens::AnchorPosY(*bar->GetComponent<RectTransform>(), 100, 1)
        .SetEase(EaseType::InQuad)
        .SetDelay(0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    // Four frames use up exactly the half-second delay, so the position has not moved yet.
    EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(10, 20));  // still in its delay
    Frames(8);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // One event for each of the eight frames the value tween runs; the last four frames move only
    // the anchored position.
    EXPECT_EQ(notified, 8);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(10, 100));
}

}  // namespace
}  // namespace tweentest
