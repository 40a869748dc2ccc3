/*
 * Overrides the privacy popup's texts in a given container; it has to run before the popup's
 * controller is created, because the controller copies the texts into its windows then.
 */
#include "sdk/privacypolicy/PrivacyPolicyExtensions.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/PrivacyPolicyTexts.h"

namespace tarvel
{

void PrivacyPolicyExtensions::SetPrivacyPolicyTexts(IServiceLocator& configuration,
                                                    std::shared_ptr<PrivacyPolicyTexts> texts)
{
    if (!texts)
    {
        Tarvel::Logger().LogError("Texts overrides object is null!");
        return;
    }
    // Copying into the bound object keeps existing holders of it up to date.
    if (std::shared_ptr<PrivacyPolicyTexts> bound = configuration.Resolve<PrivacyPolicyTexts>())
        bound->FillTexts(*texts);
    else
        configuration.Bind<PrivacyPolicyTexts>().FromInstance(std::move(texts));
}

}  // namespace tarvel
