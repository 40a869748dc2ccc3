// The UI token flight: it completes exactly once whether anything can fly or not, bursts the asked number
// of tokens apart together, lands them on their currency's icon and leaves none behind.
#include "game/rewards/RewardFlyAnimator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "tests/game/support/WalletFixture.h"
#include "tests/support/TestPaths.h"

namespace metatest
{
namespace
{

using game::CurrencyType;
using game::RewardFlyAnimator;

// A canvas with an icon, a counter and one Diamonds entry, ready for Play. The token helpers count
// on the order in which SetUp creates the canvas children.
class RewardFlyAnimatorTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        // Without this guard a second SetUp would store the fixtures folder as the previous root,
        // and TearDown would leave that folder set for the tests that follow.
        if (previousRoot.empty())  // a case loop sets up again within one test
            previousRoot = engine::AssetStore::ContentRoot();
        engine::RegisterSceneTypes();
        engine::RegisterUiTypes();
        engine::ReflectedComponentCopier::Install();
        // Has to come before LoadTemplate, which is asked for a path relative to the content root.
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "tests/game/rewards/fixtures");
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        // The icon and then the counter take child slots 0 and 1, so tokens start at slot 2.
        // Another canvas child made here would shift Token() and be counted by Tokens().
        engine::GameObject* iconObject = Make("Icon", canvas);
        iconObject->AddComponent<engine::RectTransform>();
        engine::GameObject* targetObject = Make("DiamondCounter", canvas);
        target = targetObject->AddComponent<engine::RectTransform>();
        // 700 to the right of and 350 above `start`, about 783 away, so being within 10 of the
        // counter late in the flight proves real travel.
        targetObject->GetTransform().SetPosition({900.0f, 650.0f, 0.0f});
        flight = Make("Flight")->AddComponent<RewardFlyAnimator>();
        flight->rewardIcon = iconObject->AddComponent<engine::Image>();
        flight->coinTemplate = engine::AssetStore::LoadTemplate("templates/Token");
        ASSERT_TRUE(flight->coinTemplate);
        flight->rewardSprites = {{CurrencyType::Diamonds, sprite, target}};
        Frames(1);
    }
    // The content root is static and outlives the test object, so it is put back here rather than
    // left to the next fixture.
    void TearDown() override
    {
        engine::AssetStore::SetContentRoot(previousRoot);
        WalletFixture::TearDown();
    }
    // The tokens are the canvas children other than the icon and the counter.
    int Tokens() const { return canvas->GetTransform().ChildCount() - 2; }
    engine::Transform& Token(int i) const { return *canvas->GetTransform().GetChild(2 + i); }

    std::filesystem::path previousRoot;
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* target = nullptr;
    RewardFlyAnimator* flight = nullptr;
    std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>();
    const engine::Vector3 start{200.0f, 300.0f, 0.0f};
};

TEST_F(RewardFlyAnimatorTest, NothingToFlyCompletesAtOnceAndOnlyOnce)
{
    struct Case
    {
        const char* name;
        // A plain function pointer: the lambdas below capture nothing and get the animator as
        // their argument, because each round of the loop builds a new one.
        void (*breakIt)(RewardFlyAnimator&);
    };
    const Case cases[] = {
        {"no icon",
         [](RewardFlyAnimator& f)
         {
             f.rewardIcon = nullptr;
         }},
        {"no token template",
         [](RewardFlyAnimator& f)
         {
             f.coinTemplate = nullptr;
         }},
        {"no entry for the currency",
         [](RewardFlyAnimator& f)
         {
             // Relabels the only entry, so a search for Diamonds finds none although the list is
             // not empty.
             f.rewardSprites[0].Type = CurrencyType::Coins;
         }},
        {"an entry without target",
         [](RewardFlyAnimator& f)
         {
             f.rewardSprites[0].TargetTransform = nullptr;
         }},
        {"no parent: the icon outside any canvas",
         [](RewardFlyAnimator& f)
         {
             f.rewardIcon->GetTransform().SetParent(nullptr);
         }},
    };
    for (const Case& c : cases)
    {
        SetUp();
        c.breakIt(*flight);
        // Read after breakIt, since the last case takes the icon off the canvas and the count
        // drops from 2 to 1 before Play is called.
        const int before = canvas->GetTransform().ChildCount();
        int done = 0;
        flight->Play(CurrencyType::Diamonds, start, 5, [&] { ++done; });
        // Checked without running a frame: the callback must come from inside Play when nothing
        // can fly.
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(canvas->GetTransform().ChildCount(), before) << c.name;  // no token made
        Frames(240);
        EXPECT_EQ(done, 1) << c.name;
        TearDown();
    }
}

// Follows one flight by frame count at 120 a second: frame 90 is after the burst, frame 178 just
// before the end at 1.5 s (frame 180), and frame 182 just after it.
TEST_F(RewardFlyAnimatorTest, FiveTokensBurstApartTogetherAndAreGoneOnTheIconAfterOneAndAHalfSeconds)
{
    int done = 0;
    flight->Play(CurrencyType::Diamonds, start, 5, [&] { ++done; });
    ASSERT_EQ(Tokens(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Token(i).GetGameObject().GetComponent<engine::Image>()->sprite, sprite);
        EXPECT_EQ(Token(i).LocalScale().x, 0.0f);  // they grow out of the start point
    }

    Frames(90);  // 0.75 s: the burst is over, each token somewhere of its own around the start
    for (int i = 0; i < 5; ++i)
    {
        const engine::Vector3 p = Token(i).Position();
        // The spread is limited on each axis by itself, so x stays within 120 to 280 and y within
        // 220 to 380: a square around the start, not a circle.
        EXPECT_LE(std::abs(p.x - start.x), 80.0f + 0.01f) << i;
        EXPECT_LE(std::abs(p.y - start.y), 80.0f + 0.01f) << i;
        EXPECT_NEAR(Token(i).LocalScale().x, 1.0f, 0.02f) << i;
        // Compares each token with the ones before it, ten pairs for five tokens, so two tokens
        // sharing one burst point fail the test.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(p, Token(j).Position()) << i << " and " << j;
    }

    Frames(88);  // 1.48 s: on the way in, shrinking towards 0.6
    ASSERT_EQ(Tokens(), 5);
    EXPECT_EQ(done, 0);
    EXPECT_LT((Token(0).Position() - target->GetTransform().Position()).Magnitude(), 10.0f);
    EXPECT_LT(Token(0).LocalScale().x, 0.7f);

    Frames(4);  // 1.51 s
    // The tokens must be gone by the same check that sees the completion, so a callback cannot
    // come while they are still on the canvas for long.
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(done, 1);
    Frames(120);
    EXPECT_EQ(done, 1);
}

TEST_F(RewardFlyAnimatorTest, ACountOfZeroOrLessFliesTheDefaultNumber)
{
    // Seven differs from the counts passed below, so a default flight cannot be mistaken for an
    // asked one: 0 and -3 give seven tokens, 2 gives two.
    flight->flyingCoinsCount = 7;
    for (int count : {0, -3, 2})
    {
        flight->Play(CurrencyType::Diamonds, start, count, nullptr);
        EXPECT_EQ(Tokens(), count > 0 ? count : 7) << count;
        // 200 frames are 1.67 s, past the flight's 1.5 s, so each count starts on a canvas free of
        // tokens.
        Frames(200);
        EXPECT_EQ(Tokens(), 0) << count;
    }
}

// The second flight starts at frame 60, so the two end at frames 180 and 240. The checks at frames
// 185 and 245 fall just after each end and show that neither flight finishes or clears the other's
// tokens.
TEST_F(RewardFlyAnimatorTest, TwoFlightsAtOnceEachCompleteOnceAndTheLastCreatedIsTheInstance)
{
    EXPECT_EQ(RewardFlyAnimator::Instance.Get(), flight);
    int first = 0, second = 0;
    flight->Play(CurrencyType::Diamonds, start, 3, [&] { ++first; });
    Frames(60);
    flight->Play(CurrencyType::Diamonds, start, 4, [&] { ++second; });
    EXPECT_EQ(Tokens(), 7);
    Frames(125);  // the first one is done after 1.5 s, the second half a second later
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Tokens(), 4);
    Frames(60);
    EXPECT_EQ(second, 1);

    // Adding the component moves Instance to it at once, without a frame, while the earlier
    // animator stays in the scene.
    auto* later = Make("Flight2")->AddComponent<RewardFlyAnimator>();
    EXPECT_EQ(RewardFlyAnimator::Instance.Get(), later);
}

TEST_F(RewardFlyAnimatorTest, TokensDestroyedMidFlightStillCompleteOnce)
{
    int done = 0;
    flight->Play(CurrencyType::Diamonds, start, 5, [&] { ++done; });
    Frames(60);
    // Counts down from the last token, 4 to 0 for five, so the indices still to come stay valid
    // whether a destroyed child leaves the list at once or later.
    for (int i = Tokens(); i-- > 0;)
        engine::Object::Destroy(&Token(i).GetGameObject());  // the panel holding them was closed
    // 300 frames since Play, well past 1.5 s. The exact moment of completion is left open; only
    // its single occurrence is required.
    Frames(240);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tokens(), 0);
}

}  // namespace
}  // namespace metatest
