// AppLovinLoadRetry: the load retries of one full-screen module over its ad units: a failure moves to
// the next unit at once, and after a failed round waits 2^min(6, round) seconds of game time.
#pragma once

#include <string>
#include <vector>

namespace tarvel
{

class AppLovinLoadRetry
{
public:
    explicit AppLovinLoadRetry(std::vector<std::string> adUnitIds);

    const std::string& CurrentAdUnit() const;  // "" without ad units
    size_t AdUnitCount() const { return adUnitIds_.size(); }
    int RetryAttempt() const { return retryAttempt_; }

    void OnLoaded() { retryAttempt_ = 0; }
    // Counts the failure and moves to the next unit; the wait before the next load (s, game time), 0 for
    // at once.
    float OnLoadFailed();

private:
    std::vector<std::string> adUnitIds_;
    size_t current_ = 0;
    int retryAttempt_ = 0;
};

}  // namespace tarvel
