// IConsentManager: the consent-management platform as the privacy module and the ads see it.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace tarvel
{

// Separates consent handling from the platform that provides it. Start-up and the initial form are
// routines the caller can await, while the update form is requested without a result, so its
// progress shows through the events. Implementations may be deleted through this type.
class IConsentManager
{
public:
    virtual ~IConsentManager() = default;
    virtual engine::Event<>& OnConsentStatusUpdate() = 0;
    virtual engine::Event<>& OnConsentFormShowed() = 0;
    virtual engine::Event<>& OnConsentFormClosed() = 0;
    virtual std::string PluginVersion() const = 0;
    virtual bool IsUserConsentRequired() const = 0;
    virtual bool IsUserConsentMutable() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual engine::Routine Initialize() = 0;
    virtual engine::Routine LoadConsentForm() = 0;
    virtual engine::Routine ShowInitialConsentForm() = 0;
    virtual void TryShowUpdateConsentForm() = 0;
    virtual void ResetConsentStatus() = 0;
};

}  // namespace tarvel
