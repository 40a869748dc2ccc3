#include "sdk/advertising/AppLovinLoadRetry.h"

#include <algorithm>
#include <cmath>

namespace tarvel
{

AppLovinLoadRetry::AppLovinLoadRetry(std::vector<std::string> adUnitIds) : adUnitIds_(std::move(adUnitIds)) {}

const std::string& AppLovinLoadRetry::CurrentAdUnit() const
{
    static const std::string none;
    return adUnitIds_.empty() ? none : adUnitIds_[current_];
}

float AppLovinLoadRetry::OnLoadFailed()
{
    ++retryAttempt_;
    // A module without ad units counts as one, so the round arithmetic never divides by zero.
    const int count = std::max<int>(1, static_cast<int>(adUnitIds_.size()));
    if (!adUnitIds_.empty())
        current_ = (current_ + 1) % adUnitIds_.size();
    if (retryAttempt_ % count != 0)
        return 0.0f;
    return static_cast<float>(std::pow(2.0, std::min(6, retryAttempt_ / count)));
}

}  // namespace tarvel
