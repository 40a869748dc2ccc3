/*
 * Raises the two service events, passing the service itself so that one handler can serve several
 * services.
 */
#include "sdk/core/startup/AbstractInitializable.h"

namespace tarvel
{

void AbstractInitializable::Initialize(bool /*isTrackingEnabled*/)
{
    onStart_.Invoke(this);
}

void AbstractInitializable::InvokeOnServiceInitialized(InitializationStatus status)
{
    onInitialized_.Invoke(this, status);
}

}  // namespace tarvel
