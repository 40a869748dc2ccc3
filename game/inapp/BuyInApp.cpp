/*
 * Passes a button press to the shop controller and runs OnSuccses when the purchase reports
 * success. With no controller in the scene it logs an error and nothing is bought.
 */
#include "game/inapp/BuyInApp.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/inapp/InAppController.h"
#include "game/inapp/InAppData.h"

namespace game
{

void BuyInApp::Reflect(engine::TypeBuilder<BuyInApp>& t)
{
    t.Name("game::BuyInApp").Base<engine::Component>();
    t.Field("inApp", &BuyInApp::inApp).Tooltip("the catalogue entry this button buys");
    t.Field("OnSuccses", &BuyInApp::OnSuccses);
    t.Method("UI_BuyInApp", &BuyInApp::UI_BuyInApp);
}

void BuyInApp::UI_BuyInApp()
{
    InAppController* shop = InAppController::Instance.Get();
    if (!shop)
    {
        engine::Log::Error("BuyInApp: no shop in the scene");
        return;
    }
    // The answer may come after this button is destroyed, so the callback keeps a Ref and checks
    // it instead of using a bare this. A failed purchase runs nothing.
    shop->BuyProduct(inApp,
                     [self = engine::Ref<BuyInApp>(this)](bool ok)
                     {
                         if (ok && self)
                             self->OnSuccses.Invoke();
                     });
}

}  // namespace game
