// The skin shop: the action button's text, colour and interactability follow the previewed skin's state
// and the balance; a card tap previews, the action buys or wears once; the affordable badge follows rubies.
#include "game/skins/SkinShopUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/currency/RubyManager.h"
#include "game/skins/SkinCard.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinsTypes.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::SkinManager;
using game::SkinShopUI;

// The balance starts at 0 and the shop is built on request, so a test sets rubies and ownership
// after MakeShop and sees the shop react to the change instead of reading it at its start.
class SkinShopUITest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        engine::RegisterSceneTypes();  // the card copies need the cloners
        engine::RegisterUiTypes();
        game::RegisterSkinsTypes();
        // The shop's cards are copies of a template, so the copier has to be in place before
        // MakeShop runs the frame that creates them.
        engine::ReflectedComponentCopier::Install();
        rubies = Make("Rubies")->AddComponent<game::RubyManager>();
        rubies->SetRubies(0);
    }

    // Skins priced 0, 300 and 0; a hidden card template with a highlight frame.
    SkinShopUI* MakeShop()
    {
        manager = Make("Skins")->AddComponent<SkinManager>();
        for (int price : {0, 300, 0})
        {
            auto data = std::make_shared<game::SkinData>();
            data->price = price;
            data->displayName = "Skin" + std::to_string(manager->skinDatas.size());
            manager->skinDatas.push_back(data);
        }
        engine::GameObject* card = Make("Card");
        auto* view = card->AddComponent<game::SkinCard>();
        view->button = card->AddComponent<engine::Button>();
        view->iconImage = card->AddComponent<engine::Image>();
        // The frame is a child of the card, so a copy of the card brings its own frame. The copied
        // reference has to point at that child and not back at the template, or the cards would
        // share one highlight.
        view->selectedFrame = Make("Frame", card);
        card->SetActive(false);

        engine::GameObject* panel = Make("Panel");
        auto* shop = panel->AddComponent<SkinShopUI>();
        shop->cardTemplate = card;
        shop->cardContainer = &Make("Cards", panel)->GetTransform();
        engine::GameObject* action = Make("Action", panel);
        shop->actionButton = action->AddComponent<engine::Button>();
        shop->actionButtonImage = action->AddComponent<engine::Image>();
        shop->actionButtonText = MakeLabel("ActionLabel");
        shop->skinNameText = MakeLabel("Name");
        // The badge has no parent, unlike the card container and the action button, so it is not
        // part of the panel that a test may destroy.
        shop->canAffordIndicator = Make("Badge");
        // The references are filled in before this frame, in which the shop sets itself up;
        // GetCard is used only after it.
        Frames(1);
        return shop;
    }

    // Presses the card's own button, so the tap takes the same way as a player's. The id must
    // belong to an existing card, since the result of GetCard is used unchecked.
    static void Tap(SkinShopUI& shop, int id) { shop.GetCard(id)->button->Press(); }

    game::RubyManager* rubies = nullptr;
    SkinManager* manager = nullptr;
};

TEST_F(SkinShopUITest, TheActionButtonFollowsThePreviewedSkinAndTheBalance)
{
    struct Case
    {
        int preview, balance;
        bool ownSkin2;
        const char* text;
        bool interactable;
        engine::Color colour;
    };
    // Grey stands for the worn skin, green for one that is owned but not worn, pink for a price
    // the balance covers and dark for one it does not.
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f}, green{0.2f, 0.8f, 0.2f, 1.0f};
    const engine::Color pink{0.9f, 0.3f, 0.5f, 1.0f}, dark{0.4f, 0.4f, 0.4f, 1.0f};
    // Balances 299 and 300 lie on either side of the price of skin 1: the text stays the same, but
    // only 300 makes the button clickable. The first case has 1000 rubies and a disabled button,
    // because skin 0 is already worn.
    const Case cases[] = {
        {0, 1000, false, "Selected", false, grey},
        {1, 299, false, "300", false, dark},
        {1, 300, false, "300", true, pink},
        {2, 0, true, "Select", true, green},
    };
    for (const Case& c : cases)
    {
        SetUp();
        SkinShopUI* shop = MakeShop();
        if (c.ownSkin2)
            manager->SetOwned(2, true);
        rubies->SetRubies(c.balance);
        Tap(*shop, c.preview);
        EXPECT_EQ(shop->actionButtonText->GetText(), c.text) << c.preview << " at " << c.balance;
        EXPECT_EQ(shop->actionButton->Interactable(), c.interactable) << c.preview << " at " << c.balance;
        EXPECT_EQ(shop->actionButtonImage->GetColor(), c.colour) << c.preview << " at " << c.balance;
        EXPECT_EQ(shop->skinNameText->GetText(), "Skin" + std::to_string(c.preview));
        // The highlight follows the preview and not the worn skin: with skin 1 tapped, skin 0 is
        // still worn, yet only card 1 shows its frame.
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(shop->GetCard(id)->selectedFrame->ActiveSelf(), id == c.preview) << id;
        TearDown();
    }
}

TEST_F(SkinShopUITest, BuyingSpendsTheRubiesOnceAndWearsTheSkin)
{
    SkinShopUI* shop = MakeShop();
    rubies->SetRubies(300);
    EXPECT_TRUE(shop->canAffordIndicator->ActiveSelf());
    Tap(*shop, 1);
    shop->OnActionClick();
    EXPECT_EQ(rubies->Rubies(), 0);
    EXPECT_EQ(manager->SelectedId(), 1);
    EXPECT_EQ(shop->actionButtonText->GetText(), "Selected");
    EXPECT_FALSE(shop->actionButton->Interactable());
    // Calling the handler directly does not depend on the button being interactable, so the
    // handler itself has to ignore a skin that is already worn.
    shop->OnActionClick();  // worn: nothing more
    EXPECT_EQ(manager->SelectedId(), 1);

    // Skin 2 is free and locked: still affordable at 0 rubies, bought with one click.
    EXPECT_TRUE(shop->canAffordIndicator->ActiveSelf());
    Tap(*shop, 2);
    // This purchase goes through the button, which also proves that the button is wired to the
    // action.
    shop->actionButton->Press();
    EXPECT_EQ(manager->SelectedId(), 2);
    EXPECT_TRUE(manager->IsOwned(2));
    // Skins 0, 1 and 2 are now owned, so nothing is left to buy and the badge goes out, although a
    // price of 0 would always be covered.
    EXPECT_FALSE(shop->canAffordIndicator->ActiveSelf());

    // Back to an owned skin: "Select" wears it.
    Tap(*shop, 1);
    EXPECT_EQ(shop->actionButtonText->GetText(), "Select");
    shop->actionButton->Press();
    EXPECT_EQ(manager->SelectedId(), 1);
}

TEST_F(SkinShopUITest, TheBadgeFollowsTheBalanceAndAClosedShopHearsNothing)
{
    SkinShopUI* shop = MakeShop();
    // The free skin 2 would keep the badge lit at 0 rubies and hide the effect of the balance.
    manager->SetOwned(2, true);  // only the 300 skin is left
    rubies->SetRubies(299);
    EXPECT_FALSE(shop->canAffordIndicator->ActiveSelf());
    // 299 + 1 reaches the price exactly. No card is tapped in between, so the badge can only
    // change because the shop listens to the wallet.
    rubies->AddRubies(1);
    EXPECT_TRUE(shop->canAffordIndicator->ActiveSelf());

    engine::Object::Destroy(&shop->GetGameObject());
    Frames(1);
    // Events of the manager and the wallet reach no destroyed shop or card.
    manager->PreviewSkin(2);
    rubies->SetRubies(5);
    // The manager keeps its preview without a shop. The two calls above must also return normally,
    // which a listener left behind on a destroyed object would put at risk.
    EXPECT_EQ(manager->PreviewId(), 2);
}

}  // namespace
}  // namespace metatest
