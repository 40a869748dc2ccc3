// InAppReviewStandIn: records review requests and launches and holds their completions until a test
// (or the desktop game, at once by default) completes them.
#pragma once

#include <functional>
#include <vector>

#include "vendors/CallLog.h"
#include "vendors/review/IInAppReviewNative.h"

namespace vendors
{

class InAppReviewStandIn : public IInAppReviewNative
{
public:
    void RequestReviewFlow(std::function<void(int error, int info)> done) override;
    void LaunchReviewFlow(int info, std::function<void()> done) override;

    bool completeAtOnce = true;  // false: completions wait for CompleteRequest / CompleteLaunch
    int requestError = 0;        // the error code the requests end with (0 = success)
    void CompleteRequest();
    void CompleteLaunch();

    // "request", "launch <info>".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
    std::vector<std::function<void(int, int)>> requests_;
    std::vector<std::function<void()>> launches_;
    int nextInfo_ = 1;
};

}  // namespace vendors
