// ABTest: one active A/B test: its name and the player's group. A missing text differs from an empty one.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tarvel
{

class ABTest
{
public:
    ABTest(std::optional<std::string> name, std::optional<std::string> group)
        : name_(std::move(name)), group_(std::move(group))
    {
    }

    const std::optional<std::string>& Name() const { return name_; }
    const std::optional<std::string>& Group() const { return group_; }

private:
    std::optional<std::string> name_;
    std::optional<std::string> group_;
};

}  // namespace tarvel
