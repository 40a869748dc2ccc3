// PrivacyPolicyExtensions: lets a build supply its own privacy popup texts through the SDK configuration.
#pragma once

#include <memory>

namespace tarvel
{

class IServiceLocator;
class PrivacyPolicyTexts;

class PrivacyPolicyExtensions
{
public:
    // Fills the bound texts from `texts`, or binds `texts` when none is bound.
    static void SetPrivacyPolicyTexts(IServiceLocator& configuration,
                                      std::shared_ptr<PrivacyPolicyTexts> texts);
};

}  // namespace tarvel
