// The shop panel's scroll to an element: it stops at the end of the content and stays at the top of
// a content shorter than its view.
#include "game/ui/ShopUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

class ShopUITest : public WalletFixture
{
protected:
    // A 400-high view over a content of `height` with its pivot at the top; the element at `y` below it.
    engine::RectTransform* Build(float height, float y)
    {
        engine::GameObject* view = Make("Scroll");
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetSizeDelta({300.0f, 400.0f});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* contentObject = Make("Content", view);
        auto* content = contentObject->AddComponent<engine::RectTransform>();
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchorMin({0.5f, 1.0f});
        content->SetAnchorMax({0.5f, 1.0f});
        content->SetSizeDelta({300.0f, height});
        scroll->content = content;
        scroll->viewport = viewRect;
        engine::GameObject* item = Make("Item", contentObject);
        auto* element = item->AddComponent<engine::RectTransform>();
        element->SetAnchorMin({0.5f, 1.0f});
        element->SetAnchorMax({0.5f, 1.0f});
        element->SetAnchoredPosition({0.0f, -y});
        shop = Make("Shop")->AddComponent<game::ShopUI>();
        shop->scrollRect = scroll;
        Frames(1);
        contentRect = content;
        return element;
    }
    game::ShopUI* shop = nullptr;
    engine::RectTransform* contentRect = nullptr;
};

TEST_F(ShopUITest, ScrollsToAnElementNoFurtherThanTheContentAllows)
{
    struct Case
    {
        float height, y, expected;  // content height, element depth, content's anchored y after the scroll
    };
    const Case cases[] = {
        {1000.0f, 300.0f, 300.0f},  // within range
        {1000.0f, 900.0f, 600.0f},  // near the bottom: at most height - view
        {200.0f, 150.0f, 0.0f},     // shorter than the view: stays
    };
    for (const Case& c : cases)
    {
        SetUp();
        engine::RectTransform* element = Build(c.height, c.y);
        const float start = contentRect->AnchoredPosition().y;
        shop->SetScroll(element);
        Frames(60);
        EXPECT_NEAR(contentRect->AnchoredPosition().y, c.expected, 1.0f)
            << c.height << " " << c.y << " from " << start;
        TearDown();
    }
}

}  // namespace
}  // namespace metatest
