// PrivacyPolicyTypes: registers the privacy module's popup components.
#pragma once

namespace tarvel
{

void RegisterPrivacyPolicyTypes();

}  // namespace tarvel
