/*
 * Guards replacement of the popup's texts and registers the record's other fields. The texts are
 * not reflected, so they stay null until SetPrivacyPolicyTexts receives a record.
 */
#include "sdk/core/settings/PrivacyPolicySettings.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void PrivacyPolicySettings::SetPrivacyPolicyTexts(std::shared_ptr<tarvel::PrivacyPolicyTexts> texts)
{
    // Returning early keeps the texts set before, so passing null cannot clear them.
    if (!texts)
    {
        Tarvel::Logger().LogError("Texts overrides object is null!");
        return;
    }
    // Only the pointer moves; the record is not copied, so changes made through another shared_ptr
    // to it show here too.
    privacyPolicyTexts_ = std::move(texts);
}

void PrivacyPolicySettings::Reflect(engine::TypeBuilder<PrivacyPolicySettings>& t)
{
    t.Name("tarvel::PrivacyPolicySettings");
    t.Field("_privacyPolicyTemplate", &PrivacyPolicySettings::privacyPolicyTemplate_);
    t.Field("_iosPrivacyPolicyLink", &PrivacyPolicySettings::iosPrivacyPolicyLink_);
    t.Field("_iosTermsLink", &PrivacyPolicySettings::iosTermsLink_);
    t.Field("_androidPrivacyPolicyLink", &PrivacyPolicySettings::androidPrivacyPolicyLink_);
    t.Field("_androidTermsLink", &PrivacyPolicySettings::androidTermsLink_);
    t.Field("_useAdMobConsentForn", &PrivacyPolicySettings::useAdMobConsentForn_);
}

}  // namespace tarvel
