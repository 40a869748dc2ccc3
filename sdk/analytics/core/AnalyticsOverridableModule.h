// AnalyticsOverridableModule: the vendor modules whose milestone levels a build may override (flags).
#pragma once

namespace engine
{
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

enum class AnalyticsOverridableModule : int
{
    None = 0,
    AppMetrica = 1,
    AppsFlyer = 2,
    Firebase = 4,
    Orvanta = 8,
};

constexpr AnalyticsOverridableModule operator|(AnalyticsOverridableModule a, AnalyticsOverridableModule b)
{
    return static_cast<AnalyticsOverridableModule>(static_cast<int>(a) | static_cast<int>(b));
}

void Reflect(engine::EnumBuilder<AnalyticsOverridableModule>& e);

}  // namespace tarvel
