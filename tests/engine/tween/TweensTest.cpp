#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace tweentest
{
namespace
{

using TweensTest = TweenFixture;

TEST_F(TweensTest, TweensDieSilentlyWithTheirTarget)
{
    GameObject* box = GameObject::Create("Box");
    int completions = 0;
    Tween t = Tweens::LocalMoveY(box->GetTransform(), 3, 1).OnComplete([&] { ++completions; });
    Frames(2);
    Object::Destroy(box);
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, PunchScaleSwingsOutAndBackWithShrinkingSwings)
{
    GameObject* icon = GameObject::Create("Icon");
    // Vibrato 4 over 1 s: four swings taking 0.1, 0.2, 0.3 and 0.4 s, to +punch, to -elasticity x 3/4 of
    // it, to +1/2 of it and back to the start.
    Tween punch = Tweens::PunchScale(icon->GetTransform(), {0.5f, 0.5f, 0.5f}, 1.0f, 4, 0.5f);
    const float steps[] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float expected[] = {1.5f, 1.0f - 0.1875f, 1.25f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        TweenManager::Update(steps[i], steps[i]);
        EXPECT_NEAR(icon->GetTransform().LocalScale().x, expected[i], 1e-4f) << "swing " << i;
        EXPECT_NEAR(icon->GetTransform().LocalScale().z, expected[i], 1e-4f) << "swing " << i;
    }
    EXPECT_FALSE(punch.IsActive());

    // Punch rotation works on the local angles the same way, here with the minimum of two swings.
    icon->GetTransform().SetLocalEulerAngles({0, 0, 0});
    Tweens::PunchRotation(icon->GetTransform(), {0, 0, 20}, 0.1f, 10, 0);
    TweenManager::Update(0.1f / 3, 0.1f / 3);
    EXPECT_NEAR(icon->GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f);
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_NEAR(icon->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(TweensTest, JumpHopsAndLandsOnTheEnd)
{
    GameObject* coin = GameObject::Create("Coin");
    Tweens::Jump(coin->GetTransform(), {8, 0, 0}, 2.0f, 2, 1.0f).SetEase(EaseType::Linear);
    Frames(1);  // an eighth: the middle of the first rise, out-quad
    EXPECT_NEAR(coin->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 2.0f * 0.75f, 1e-5f);
    Frames(1);  // the top of the first hop
    EXPECT_NEAR(coin->GetTransform().Position().y, 2.0f, 1e-5f);
    Frames(2);  // landed between the hops
    EXPECT_NEAR(coin->GetTransform().Position().y, 0.0f, 1e-5f);
    Frames(4);
    EXPECT_EQ(coin->GetTransform().Position(), Vector3(8, 0, 0));
}

TEST_F(TweensTest, RotationsTakeTheShortWay)
{
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->GetTransform().SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(arrow->GetTransform(), {0, 0, 10}, 1).SetEase(EaseType::Linear);
    Frames(4);
    EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tweentest
