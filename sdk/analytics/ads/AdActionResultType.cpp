/*
 * Registers each result value under a text name for engine reflection; the strings are separate
 * from the enumerators, so a rename or a new value must be made here too.
 */
#include "sdk/analytics/ads/AdActionResultType.h"

#include "engine/reflect/EnumBuilder.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<AdActionResultType>& e)
{
    e.Name("tarvel::AdActionResultType")
        .Value("Unknown", AdActionResultType::Unknown)
        .Value("Error", AdActionResultType::Error)
        .Value("Success", AdActionResultType::Success)
        .Value("Skip", AdActionResultType::Skip)
        .Value("NoInternet", AdActionResultType::NoInternet)
        .Value("NotAvailable", AdActionResultType::NotAvailable);
}

}  // namespace tarvel
