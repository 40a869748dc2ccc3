/*
 * Both review steps log the call and queue its callback, then drain the queue at once or when the
 * matching Complete method is called.
 */
#include "vendors/review/InAppReviewStandIn.h"

#include <string>

namespace vendors
{

void InAppReviewStandIn::RequestReviewFlow(std::function<void(int error, int info)> done)
{
    calls_.Record("request");
    requests_.push_back(std::move(done));
    if (completeAtOnce)
        CompleteRequest();
}

void InAppReviewStandIn::LaunchReviewFlow(int info, std::function<void()> done)
{
    calls_.Record("launch " + std::to_string(info));
    launches_.push_back(std::move(done));
    if (completeAtOnce)
        CompleteLaunch();
}

void InAppReviewStandIn::CompleteRequest()
{
    // The queue is emptied before the callbacks run, so one that requests again adds to requests_
    // without disturbing this loop.
    std::vector<std::function<void(int, int)>> pending = std::move(requests_);
    requests_.clear();
    // Handles count up from 1 on success; an error passes 0 and uses up no number.
    for (auto& done : pending)
        if (done)
            done(requestError, requestError == 0 ? nextInfo_++ : 0);
}

void InAppReviewStandIn::CompleteLaunch()
{
    std::vector<std::function<void()>> pending = std::move(launches_);
    launches_.clear();
    for (auto& done : pending)
        if (done)
            done();
}

}  // namespace vendors
