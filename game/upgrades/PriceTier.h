// PriceTier: one band of upgrade levels and the price factor applied per level inside it.
#pragma once

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct PriceTier
{
    int fromLevel = 1;        // first level of the band
    int toLevel = 10;         // last level of the band (included)
    float multiplier = 1.4f;  // price factor per level in the band

    static void Reflect(engine::TypeBuilder<PriceTier>& t);
};

}  // namespace game
