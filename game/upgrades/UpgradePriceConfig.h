// UpgradePriceConfig: the coin price tables of the car, rope and income upgrades (a data asset).
#pragma once

#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/upgrades/PriceTier.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UpgradePriceConfig : public engine::DataAsset
{
public:
    int incomeBasePrice = 100;      // income price at level 1 (coins)
    float incomeMultiplier = 1.5f;  // income price factor per level
    int carBasePrice = 100;         // car price at level 1 (coins)
    std::vector<PriceTier> carTiers = DefaultTiers();
    int ropeBasePrice = 80;  // rope price at level 1 (coins)
    std::vector<PriceTier> ropeTiers = DefaultTiers();

    // Single precision throughout: basePrice x the tier factors of levels 1 .. L-1 x PriceAB.PriceMult/100,
    // rounded half to even, saturated (NaN -> 0).
    static int CalculateTieredPrice(int basePrice, const std::vector<PriceTier>& tiers, int currentLevel);
    // First tier in list order holding the level, else the last tier's factor; 1.1 for no tiers.
    static float GetMultiplierForLevel(const std::vector<PriceTier>& tiers, int level);
    int GetCarPrice(int currentLevel) const;
    int GetRopePrice(int currentLevel) const;
    // incomeBasePrice x powf(incomeMultiplier, L - 1), rounded as above; PriceMult does not apply.
    int GetIncomePrice(int currentLevel) const;

    void PreviewCarPrices() const;  // editor "Preview Car Prices (1-30)"
    void PreviewRopePrices() const;
    void PreviewIncomePrices() const;

    static std::vector<PriceTier> DefaultTiers();
    static void Reflect(engine::TypeBuilder<UpgradePriceConfig>& t);
};

}  // namespace game
