// AbstractServiceInstaller: base of the SDK's installers; remembers the container it was installed into.
#pragma once

#include "sdk/core/container/IServiceInstaller.h"

namespace tarvel
{

class AbstractServiceInstaller : public IServiceInstaller
{
public:
    InstallerPriority Priority() const override = 0;
    // Stores the container, then runs Install().
    void Install(IServiceLocator& serviceLocator) final;

protected:
    virtual void Install() = 0;
    // The container this installer was installed into, or Tarvel's before that.
    IServiceLocator& ServiceLocator() const;

private:
    IServiceLocator* serviceLocator_ = nullptr;
};

}  // namespace tarvel
