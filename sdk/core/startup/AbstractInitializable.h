// AbstractInitializable: base of the vendor services: announces the start and carries the report.
#pragma once

#include "sdk/core/startup/IInitializable.h"

namespace tarvel
{

class AbstractInitializable : public IInitializable
{
public:
    engine::Event<IInitializable*>& OnServiceInitializationStart() override { return onStart_; }
    engine::Event<IInitializable*, InitializationStatus>& OnServiceInitialized() override
    {
        return onInitialized_;
    }
    int Priority() const override { return 0; }
    // Announces the start; a derived service starts its vendor after calling this.
    void Initialize(bool isTrackingEnabled) override;

protected:
    void InvokeOnServiceInitialized(InitializationStatus status);

private:
    engine::Event<IInitializable*> onStart_;
    engine::Event<IInitializable*, InitializationStatus> onInitialized_;
};

}  // namespace tarvel
