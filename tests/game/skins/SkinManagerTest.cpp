// Rider skins: a stored skin that cannot be worn falls back to skin 0, buying spends rubies and wears
// the skin, the preview finds its model by identity, and the drag turns the preview without NaNs.
#include "game/skins/SkinManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/currency/RubyManager.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/skins/DragToRotate.h"
#include "game/skins/SkinData.h"
#include "game/vehicle/CarReference.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::SkinManager;

// SetUp prepares the wallet, the car registry, the seat and the ragdoll component but no manager.
// A test can therefore write stored settings first and then call MakeManager, whose single frame
// lets the manager act on them.
class SkinManagerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        rubies = Make("Rubies")->AddComponent<game::RubyManager>();
        cars = Make("Cars")->AddComponent<game::CarReference>();
        seat = &Make("Seat")->GetTransform();
        cars->RiderSeat = seat;
        crash = Make("Crash")->AddComponent<game::RagdollOnCrash>();
        cars->Ragdoll = crash;
    }
    // Three skins priced 0, 300 and 0, one rider and one ragdoll model each.
    SkinManager* MakeManager()
    {
        engine::GameObject* animated = Make("Riders");
        engine::GameObject* ragdoll = Make("Ragdolls");
        // MakeManager can run twice in one test, as in the restart case. Dropping the earlier
        // pointers keeps index i equal to skin i.
        riders.clear();
        ragdolls.clear();
        for (int i = 0; i < 3; ++i)
        {
            riders.push_back(Make("Rider" + std::to_string(i), animated));
            ragdolls.push_back(Make("Ragdoll" + std::to_string(i), ragdoll));
        }
        auto* manager = Make("Skins")->AddComponent<SkinManager>();
        for (int price : {0, 300, 0})
        {
            auto data = std::make_shared<game::SkinData>();
            data->price = price;
            // The size is read before the push, so the names come out as Skin0, Skin1 and Skin2.
            data->displayName = "Skin" + std::to_string(manager->skinDatas.size());
            manager->skinDatas.push_back(data);
        }
        manager->animatedContainer = animated;
        manager->skinContainers = {animated};
        manager->ragdollContainer = ragdoll;
        Frames(1);
        return manager;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Stored(std::string_view key) { return engine::SettingsStore::Current().GetInt(key, -1); }

    game::RubyManager* rubies = nullptr;
    game::CarReference* cars = nullptr;
    engine::Transform* seat = nullptr;
    game::RagdollOnCrash* crash = nullptr;
    std::vector<engine::GameObject*> riders, ragdolls;
};

TEST_F(SkinManagerTest, AStoredSkinThatCannotBeWornFallsBackToSkinZero)
{
    struct Case
    {
        int stored;
        bool owned;
    };
    // With three skins, 7 is past the end and -1 is before the start, while 2 is in range but not
    // owned. Only the last case keeps its stored value. Skin 7 gets its unlock flag as well, so
    // its fallback has to come from the range and not from ownership.
    for (const Case& c : {Case{7, true}, Case{-1, true}, Case{2, false}, Case{2, true}})
    {
        // Each case gets a fresh world. These calls come on top of the pair that gtest runs around
        // the test body, so both methods have to stand being repeated.
        SetUp();
        engine::SettingsStore::Current().SetInt(SkinManager::SELECTED_SKIN_KEY, c.stored);
        if (c.owned && c.stored >= 0)
            engine::SettingsStore::Current().SetInt("skin_" + std::to_string(c.stored) + "_unlocked", 1);
        SkinManager* manager = MakeManager();
        const int worn = (c.stored == 2 && c.owned) ? 2 : 0;
        EXPECT_EQ(manager->SelectedId(), worn) << c.stored;
        // The fallback is also written back: a stored 7 reads 0 after the start.
        EXPECT_EQ(Stored(SkinManager::SELECTED_SKIN_KEY), worn) << c.stored;
        EXPECT_EQ(Stored("skin_0_unlocked"), 1);
        EXPECT_EQ(riders[static_cast<size_t>(worn)]->GetTransform().Parent(), seat) << c.stored;
        EXPECT_TRUE(riders[static_cast<size_t>(worn)]->ActiveSelf());
        EXPECT_EQ(crash->CurrentRagdoll(), ragdolls[static_cast<size_t>(worn)]) << c.stored;
        TearDown();
    }
}

TEST_F(SkinManagerTest, BuyingSpendsRubiesAndWearsTheSkinUntilTheNextStart)
{
    SkinManager* manager = MakeManager();
    // One ruby below the price of 300, so the refusal tests the exact limit from below; 300 is
    // tried next.
    rubies->SetRubies(299);
    EXPECT_FALSE(manager->TryBuy(1));
    EXPECT_EQ(manager->GetState(1), game::SkinState::Locked);
    manager->SelectSkin(1);  // locked: nothing
    EXPECT_EQ(manager->SelectedId(), 0);
    rubies->SetRubies(300);
    EXPECT_TRUE(manager->TryBuy(1));
    EXPECT_EQ(rubies->Rubies(), 0);
    EXPECT_EQ(manager->GetState(1), game::SkinState::Selected);
    EXPECT_FALSE(manager->TryBuy(1));  // owned already
    // The balance is 0 here and the price is 0, so the purchase goes through. It also wears skin
    // 2, which is why the stored id changes.
    EXPECT_TRUE(manager->TryBuy(2));   // free
    EXPECT_EQ(Stored(SkinManager::SELECTED_SKIN_KEY), 2);
    manager->SelectSkin(1);

    // A restart wears the stored skin again.
    engine::Object::Destroy(&manager->GetGameObject());
    // The settings store lives on past the destroyed manager, so skin 1 is still owned and
    // selected. The next MakeManager builds new models, and riders[1] below is one of those.
    Frames(1);
    SkinManager* again = MakeManager();
    EXPECT_EQ(again->SelectedId(), 1);
    EXPECT_EQ(riders[1]->GetTransform().Parent(), seat);
}

TEST_F(SkinManagerTest, ThePreviewShowsTheTappedModelWhileTheWornOneSitsOnTheSeat)
{
    engine::SettingsStore::Current().SetInt("skin_1_unlocked", 1);
    engine::SettingsStore::Current().SetInt(SkinManager::SELECTED_SKIN_KEY, 1);
    SkinManager* manager = MakeManager();
    // Wearing skin 1 moved Rider1 to the seat, leaving Rider0 and Rider2 under the container.
    // Rider2 is now the second child, so a lookup by child index would miss it for id 2.
    ASSERT_EQ(riders[1]->GetTransform().Parent(), seat);  // positions under the container shifted
    manager->PreviewSkin(2);
    EXPECT_TRUE(riders[2]->ActiveSelf());
    EXPECT_FALSE(riders[0]->ActiveSelf());
    EXPECT_TRUE(riders[1]->ActiveSelf());  // still riding
    manager->PreviewSkin(0);
    EXPECT_TRUE(riders[0]->ActiveSelf());
    EXPECT_FALSE(riders[2]->ActiveSelf());
}

TEST_F(SkinManagerTest, DraggingTurnsThePreviewAndAZeroFrameTimeLeavesNoNaN)
{
    engine::Transform* model = &Make("Model")->GetTransform();
    auto* drag = Make("Drag")->AddComponent<game::DragToRotate>();
    drag->target = model;
    Frames(1);
    engine::PointerEventData event;
    drag->OnBeginDrag(event);
    event.delta = {100.0f, 0.0f};
    drag->OnDrag(event);
    // A delta of 100 turns the model by -30 degrees, which is 0.3 degrees per unit against the
    // drag. The angle reads back as 360 - 30 = 330.
    EXPECT_NEAR(model->Rotation().EulerAngles().y, 330.0f, 0.01f);  // -30 degrees
    drag->OnEndDrag(event);
    const float spin = drag->Velocity();
    Frames(12, 0.0f);  // frames that take no real time
    EXPECT_FALSE(std::isnan(model->Rotation().EulerAngles().y));
    // The last frame took 0 s, so a speed worked out as angle over frame time would have nothing
    // to divide by.
    drag->OnBeginDrag(event);
    drag->OnDrag(event);
    EXPECT_FALSE(std::isnan(drag->Velocity()));
    drag->OnEndDrag(event);
    // The spin left after the release has to die down by itself; no further drag event arrives in
    // these frames.
    Frames(600);
    EXPECT_LT(std::fabs(drag->Velocity()), 0.1f);  // slowed to a stop
    EXPECT_LT(spin, 0.0f);
}

}  // namespace
}  // namespace metatest
