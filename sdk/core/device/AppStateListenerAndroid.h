// AppStateListenerAndroid: IAppStateListener over the native app-state listener and its callback object.
#pragma once

#include <memory>

#include "sdk/core/device/IAppStateListener.h"

namespace tarvel
{

class AppStateListenerAndroid : public IAppStateListener
{
public:
    // Hands a callback object to the native listener ("setCallback").
    AppStateListenerAndroid();
    ~AppStateListenerAndroid() override;  // withdraws the callback

    engine::ConcurrentEvent<>& OnForeground() override { return onForeground_; }
    engine::ConcurrentEvent<>& OnBackground() override { return onBackground_; }

private:
    class Callback;
    engine::ConcurrentEvent<> onForeground_;
    engine::ConcurrentEvent<> onBackground_;
    std::shared_ptr<Callback> callback_;
};

}  // namespace tarvel
