/*
 * Reports that an interstitial is needed at a placement, with the module's readiness at that
 * moment as the result.
 */
#include "sdk/advertising/InterstitialModuleImplementor.h"

namespace tarvel
{

void InterstitialModuleImplementor::AdNeeded(std::string_view placement)
{
    Invoke_OnAdNeeded(CreateAdActionParameters(
        IsInterstitialAvailable() ? AdActionResultType::Success : AdActionResultType::NotAvailable,
        placement));
}

}  // namespace tarvel
