// StoreStandInScreen: the desktop game's purchase dialog over the store stand-in: while a purchase waits,
// a dark overlay names the product and its local price, and Buy or Cancel answers the store.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class Text;
}  // namespace engine

namespace vendors
{
class StoreStandIn;
}  // namespace vendors

namespace gameapp
{

class StoreStandInScreen : public engine::Component
{
public:
    // Adds the dialog to a hidden object kept across scene loads, over the given stand-in.
    static void Install(std::shared_ptr<vendors::StoreStandIn> store);

protected:
    void OnUpdate() override;

private:
    void Build();
    void Answer(bool buy);

    std::shared_ptr<vendors::StoreStandIn> store_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Text> productText_;
    engine::Ref<engine::Text> priceText_;
    std::string showing_;  // the product id of the purchase on screen; empty while hidden
};

}  // namespace gameapp
