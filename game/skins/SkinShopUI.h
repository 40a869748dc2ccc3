// SkinShopUI: the skin shop panel: a card per skin, the previewed skin's name and one action button that
// wears, selects or buys the previewed skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RubyManager;
class SkinCard;
class SkinManager;

class SkinShopUI : public engine::Component
{
public:
    engine::Ref<engine::GameObject> cardTemplate;  // carries a SkinCard; copied once per skin
    engine::Ref<engine::Transform> cardContainer;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Text> actionButtonText;
    engine::Ref<engine::Image> actionButtonImage;
    engine::Ref<engine::Text> skinNameText;
    std::string selectedText = "Selected";
    std::string selectText = "Select";
    std::string priceFormat = "{0}";  // {0} = the price in rubies
    engine::Ref<engine::Button> openShopButton;
    engine::Ref<engine::GameObject> canAffordIndicator;  // on the open button: some skin is affordable
    engine::Ref<engine::GameObject> shopPanel;
    engine::Color selectedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color selectColor{0.2f, 0.8f, 0.2f, 1.0f};
    engine::Color buyColor{0.9f, 0.3f, 0.5f, 1.0f};
    engine::Color lockedColor{0.4f, 0.4f, 0.4f, 1.0f};

    void OpenShop();
    void OnActionClick();
    void RefreshAll();
    void RefreshIndicator();
    SkinCard* GetCard(int id) const;  // none when no card was spawned for the id

    static void Reflect(engine::TypeBuilder<SkinShopUI>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void RefreshActionButton(SkinManager& manager);

    std::vector<engine::Ref<SkinCard>> cards_;  // by skin id
    engine::Ref<SkinManager> manager_;
    engine::Ref<RubyManager> rubies_;
    engine::Ref<engine::Button> wiredAction_, wiredOpen_;
    engine::ListenerId actionHook_ = 0, openHook_ = 0, previewHook_ = 0, equipHook_ = 0, rubyHook_ = 0;
};

}  // namespace game
