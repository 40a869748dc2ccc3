// ConsentPlatforms: the consent platform in use; a stand-in by default, replaceable by tests and apps.
#pragma once

#include <memory>

#include "vendors/consent/IConsentPlatform.h"

namespace vendors
{

class ConsentPlatforms
{
public:
    static std::shared_ptr<IConsentPlatform> Current();
    static void Install(std::shared_ptr<IConsentPlatform> platform);  // null restores a fresh stand-in
};

}  // namespace vendors
