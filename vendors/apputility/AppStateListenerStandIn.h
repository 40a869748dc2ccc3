// AppStateListenerStandIn: holds the callback; tests fire foreground and background, from any thread.
#pragma once

#include <memory>
#include <mutex>

#include "vendors/CallLog.h"
#include "vendors/apputility/IAppStateListenerNative.h"

namespace vendors
{

class AppStateListenerStandIn : public IAppStateListenerNative
{
public:
    void SetCallback(std::shared_ptr<IAppStateCallback> callback) override;
    bool HasCallback() const;

    // Call the callback on the calling thread (nothing when none is set).
    void FireForeground();
    void FireBackground();
    // Call it on a new thread and wait for that thread, as the platform reports from its own threads.
    void FireForegroundOnOtherThread();
    void FireBackgroundOnOtherThread();

    // "setCallback", "setCallback(null)", "onForeground", "onBackground".
    CallLog& Calls() { return calls_; }

private:
    std::shared_ptr<IAppStateCallback> Callback() const;

    CallLog calls_;
    mutable std::mutex mutex_;
    std::shared_ptr<IAppStateCallback> callback_;
};

}  // namespace vendors
