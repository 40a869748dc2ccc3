// InApp: the base of the shop packs: holds its catalogue entry and grants its goods when bought.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "game/inapp/InAppData.h"

namespace game
{

class InApp
{
public:
    virtual ~InApp() = default;

    std::shared_ptr<InAppData> Data;
    bool Active = false;  // false until first granted
    engine::Event<> OnActivate;

    void Initialize(std::shared_ptr<InAppData> entry);
    // Grants, then logs "Bought" + the class name, sets Active and raises OnActivate; a grant whose
    // target is missing does none of that and returns false.
    bool ForceActivate();

protected:
    virtual void Init() {}
    virtual bool Activate() = 0;  // false when the goods could not be granted

    // The shared grants, each false (with an error line) when its target is missing.
    bool HasDiamondWallet() const;
    static bool HasAdPolicy();
    bool AddDiamonds(int amount) const;
    bool AddCurrency(std::string_view currencyId, int amount) const;
    static bool BuyNoAds();
    static bool BuyDoubleBooster();
};

}  // namespace game
