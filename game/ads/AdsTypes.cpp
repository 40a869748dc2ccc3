#include "game/ads/AdsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ads/AdvertController.h"
#include "sdk/analytics/AdActionResultType.h"

namespace game
{

void RegisterAdsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<tarvel::AdActionResultType>();
    TypeRegistry::Register<AdvertController>();
}

}  // namespace game
