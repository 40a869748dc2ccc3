#include "game/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdvertController.h"
#include "sdk/advertising/AdActionResultType.h"

namespace game
{

void RegisterAdsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<tarvel::AdActionResultType>();
    TypeRegistry::Register<AdvertController>();
}

}  // namespace game
