// IPrivacyPolicyService: the privacy module's service: the stored acceptance, the links and the
// start-up routine that asks the user.
#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace tarvel
{

class IPrivacyPolicyService
{
public:
    virtual ~IPrivacyPolicyService() = default;
    virtual std::string PrivacyPolicyLink() const = 0;
    virtual std::string TermsOfUseLink() const = 0;
    virtual bool IsGdprAccepted() const = 0;
    virtual bool IsTcfGdprAccepted() const = 0;
    virtual bool IsTcfGdprNeeded() const = 0;
    virtual engine::Routine InitializeGDPR() = 0;
    virtual void AcceptPrivacyPolicy() = 0;
    virtual void OpenPrivacyPolicyLink() = 0;
    virtual void OpenTermsOfUseLink() = 0;
    virtual void AcceptTcfPrivacyPolicy() = 0;
};

}  // namespace tarvel
