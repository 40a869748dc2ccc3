// IInAppReviewNative: the store's in-app review flow: request the review information, then launch the
// flow with it. Both complete asynchronously.
#pragma once

#include <functional>

namespace vendors
{

class IInAppReviewNative
{
public:
    virtual ~IInAppReviewNative() = default;
    // Calls back with 0 and the information's handle, or an error code (non-zero) and 0.
    virtual void RequestReviewFlow(std::function<void(int error, int info)> done) = 0;
    virtual void LaunchReviewFlow(int info, std::function<void()> done) = 0;
};

}  // namespace vendors
