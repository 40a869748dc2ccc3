/*
 * Connects menu buttons to the consent facade and holds no state of its own. OnEnable decides
 * whether the consent button shows, and the three Open methods each lead to one facade call.
 */
#include "game/ui/PolicyButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"

namespace game
{

void PolicyButton::Reflect(engine::TypeBuilder<PolicyButton>& t)
{
    t.Name("game::PolicyButton").Base<engine::Component>();
    t.Field("cmpButton", &PolicyButton::cmpButton);
    t.Method("OpenCMP", &PolicyButton::OpenCMP);
    t.Method("OpenTerms", &PolicyButton::OpenTerms);
    t.Method("OpenPrivacy", &PolicyButton::OpenPrivacy);
}

void PolicyButton::OnEnable()
{
    // Availability is read only here, so a change while the menu is showing appears at the next
    // enable.
    if (engine::GameObject* button = cmpButton.Get())
        button->SetActive(tarvel::TarvelPrivacyPolicy::IsConsentFormAvailable());
}

void PolicyButton::OpenCMP()
{
    // Asked again because the answer may have changed since OnEnable.
    if (tarvel::TarvelPrivacyPolicy::IsConsentFormAvailable())
        tarvel::TarvelPrivacyPolicy::ShowUpdateConsentForm();
}

void PolicyButton::OpenTerms()
{
    tarvel::TarvelPrivacyPolicy::ShowTermsOfUse();
}

void PolicyButton::OpenPrivacy()
{
    tarvel::TarvelPrivacyPolicy::ShowPrivacyPolicy();
}

}  // namespace game
