// CallLog: the ordered, thread-safe record of calls a stand-in received, for tests to assert on.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vendors
{

class CallLog
{
public:
    void Record(std::string call);
    std::vector<std::string> Calls() const;  // copy, in arrival order
    std::size_t Count(std::string_view call) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace vendors
