/*
 * Each method holds the one mutex for its whole body, so a reader gets the list from before or
 * after a concurrent Record, and Count matches entire strings only.
 */
#include "vendors/CallLog.h"

#include <algorithm>

namespace vendors
{

void CallLog::Record(std::string call)
{
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> CallLog::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::size_t CallLog::Count(std::string_view call) const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

void CallLog::Clear()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace vendors
