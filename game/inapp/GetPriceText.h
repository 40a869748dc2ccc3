// GetPriceText: a label showing its catalogue entry's price: the store's local price and currency code,
// or the reference price in USD while there is no store.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class InAppData;

class GetPriceText : public engine::Component
{
public:
    std::shared_ptr<InAppData> inApp;

    static std::string PriceText(const InAppData& entry);  // "4.99 USD", "3.49 EUR"

    static void Reflect(engine::TypeBuilder<GetPriceText>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();

    bool refreshPending_ = false;  // the store started: refresh late in that frame
    engine::ListenerId storeHook_ = 0;
};

}  // namespace game
