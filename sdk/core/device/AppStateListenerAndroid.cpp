#include "sdk/core/device/AppStateListenerAndroid.h"

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/Natives.h"
#include "vendors/apputility/IAppStateCallback.h"

namespace tarvel
{

// The object handed to the native side; it may outlive the listener on a native thread, so it reaches
// the listener's events through a weak link that the listener cuts when it goes.
class AppStateListenerAndroid::Callback : public vendors::IAppStateCallback
{
public:
    explicit Callback(AppStateListenerAndroid* owner) : owner_(owner) {}

    void OnForeground() override
    {
        Tarvel::Logger().LogInfo("AppStateListenerAndroid: App state: Foreground");
        std::lock_guard lock(mutex_);
        if (owner_)
            owner_->onForeground_.Invoke();
    }
    void OnBackground() override
    {
        Tarvel::Logger().LogInfo("AppStateListenerAndroid: App state: Background");
        std::lock_guard lock(mutex_);
        if (owner_)
            owner_->onBackground_.Invoke();
    }
    void Detach()
    {
        std::lock_guard lock(mutex_);
        owner_ = nullptr;
    }

private:
    std::mutex mutex_;
    AppStateListenerAndroid* owner_;
};

AppStateListenerAndroid::AppStateListenerAndroid() : callback_(std::make_shared<Callback>(this))
{
    vendors::Natives::AppStateListener()->SetCallback(callback_);
}

AppStateListenerAndroid::~AppStateListenerAndroid()
{
    callback_->Detach();
    vendors::Natives::AppStateListener()->SetCallback(nullptr);
}

}  // namespace tarvel
