// ScreenUtilityStandIn: configurable density (default 1.0) and insets (default zeros).
#pragma once

#include <atomic>
#include <mutex>

#include "vendors/CallLog.h"
#include "vendors/apputility/IScreenUtilityNative.h"

namespace vendors
{

// Set the values first, then read Calls() to see which getters ran; the setters leave no record.
class ScreenUtilityStandIn : public IScreenUtilityNative
{
public:
    float GetDensity() override;
    NativeInsets GetSafeAreaInsets() override;
    NativeInsets GetSystemBarsInsets() override;

    void SetDensity(float density) { density_ = density; }
    void SetSafeAreaInsets(NativeInsets insets);
    void SetSystemBarsInsets(NativeInsets insets);

    // "GetDensity", "GetSafeAreaInsets", "GetSystemBarsInsets".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
    // Atomic by itself, so density is read and written without mutex_.
    std::atomic<float> density_{1.0f};
    // Guards both inset fields and must be held for each read or write of them.
    mutable std::mutex mutex_;
    NativeInsets safeAreaInsets_;
    NativeInsets systemBarsInsets_;
};

}  // namespace vendors
