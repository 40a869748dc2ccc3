/*
 * Turns an upgrade level into a coin price along two paths. Car and rope prices compound a factor
 * looked up per level in a tier list, then apply PriceAB::PriceMult; the income price is a plain
 * power of one factor and ignores PriceMult. Both paths stay in float until RoundPrice makes the
 * final integer. The previews run the same price getters for a range of levels and log the table.
 */
#include "game/upgrades/UpgradePriceConfig.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/PriceAB.h"

namespace game
{

namespace
{
// Half to even, saturating, NaN -> 0: a huge scene level or remote factor makes a level unaffordable
// instead of wrapping into a small or negative price.
int RoundPrice(float price)
{
    return engine::Mathf::RoundToInt(price);
}

// Takes a plain function pointer, so the lambdas passed in must capture nothing and get the config
// as an argument.
void Preview(const char* header, int (*price)(const UpgradePriceConfig&, int),
             const UpgradePriceConfig& config)
{
    std::string text = header;
    // The row for level L shows what is paid at L to reach L + 1, so the last of the 30 rows is
    // Lv.30 → Lv.31.
    for (int level = 1; level <= 30; ++level)
        text += engine::TextFormat::Format("Lv.{0} → Lv.{1}: {2}\n", level, level + 1, price(config, level));
    engine::Log::Info(text);
}
}  // namespace

std::vector<PriceTier> UpgradePriceConfig::DefaultTiers()
{
    // Both ends of a range are inclusive: the step from level 10 still multiplies by 1.4, the step
    // from 11 by 1.3.
    return {{1, 10, 1.4f}, {11, 20, 1.3f}, {21, 30, 1.2f}, {31, 50, 1.1f}};
}

void UpgradePriceConfig::Reflect(engine::TypeBuilder<UpgradePriceConfig>& t)
{
    t.Name("game::UpgradePriceConfig").Base<engine::DataAsset>();
    t.Field("incomeBasePrice", &UpgradePriceConfig::incomeBasePrice);
    t.Field("incomeMultiplier", &UpgradePriceConfig::incomeMultiplier);
    t.Field("carBasePrice", &UpgradePriceConfig::carBasePrice);
    t.Field("carTiers", &UpgradePriceConfig::carTiers);
    t.Field("ropeBasePrice", &UpgradePriceConfig::ropeBasePrice);
    t.Field("ropeTiers", &UpgradePriceConfig::ropeTiers);
}

float UpgradePriceConfig::GetMultiplierForLevel(const std::vector<PriceTier>& tiers, int level)
{
    if (tiers.empty())
        return 1.1f;
    for (const PriceTier& tier : tiers)
        if (tier.fromLevel <= level && level <= tier.toLevel)
            return tier.multiplier;
    // Reached for a level in no tier: with the default tiers, level 51 and above keep growing by
    // 1.1.
    return tiers.back().multiplier;
}

int UpgradePriceConfig::CalculateTieredPrice(int basePrice, const std::vector<PriceTier>& tiers,
                                             int currentLevel)
{
    float price = static_cast<float>(basePrice);
    // Stops before currentLevel, so level 1 or lower costs the base price. With base 100 and the
    // default tiers, level 3 gives 100 x 1.4 x 1.4 = 196 before PriceMult.
    for (int level = 1; level < currentLevel; ++level)
        price = price * GetMultiplierForLevel(tiers, level);
    // Dividing as float keeps the fraction: a PriceMult of 85 scales the price by 0.85.
    const float factor = static_cast<float>(PriceAB::PriceMult) / 100.0f;
    price = price * factor;
    return RoundPrice(price);
}

int UpgradePriceConfig::GetCarPrice(int currentLevel) const
{
    return CalculateTieredPrice(carBasePrice, carTiers, currentLevel);
}

int UpgradePriceConfig::GetRopePrice(int currentLevel) const
{
    return CalculateTieredPrice(ropeBasePrice, ropeTiers, currentLevel);
}

int UpgradePriceConfig::GetIncomePrice(int currentLevel) const
{
    // Level 1 has exponent 0 and costs the base price. With the defaults, level 4 gives 100 x
    // 3.375 = 337.5, which rounds to the even 338.
    const float power = ::powf(incomeMultiplier, static_cast<float>(currentLevel - 1));
    const float price = static_cast<float>(incomeBasePrice) * power;
    return RoundPrice(price);
}

void UpgradePriceConfig::PreviewCarPrices() const
{
    Preview(
        "Car Prices:\n", [](const UpgradePriceConfig& c, int l) { return c.GetCarPrice(l); }, *this);
}

void UpgradePriceConfig::PreviewRopePrices() const
{
    Preview(
        "Rope Prices:\n", [](const UpgradePriceConfig& c, int l) { return c.GetRopePrice(l); }, *this);
}

void UpgradePriceConfig::PreviewIncomePrices() const
{
    Preview(
        "Income Prices:\n", [](const UpgradePriceConfig& c, int l) { return c.GetIncomePrice(l); }, *this);
}

}  // namespace game
