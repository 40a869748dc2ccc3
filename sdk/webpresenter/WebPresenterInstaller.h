// WebPresenterInstaller: puts the in-app web presenter on the SDK's root object and binds it as the
// container's IWebPresenter, at once, so start-up never falls back to the system browser.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class WebPresenterInstaller : public AbstractServiceInstaller
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }

protected:
    void Install() override;
};

}  // namespace tarvel
