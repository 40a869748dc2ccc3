// The tab tree's paths: depth-first search, then the first sub-tab of each level down to a leaf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/debug/DebugConfig.h"

namespace
{

using Path = std::vector<std::string>;

TEST(DebugConfigTest, PathToATabDescendsThroughFirstSubTabs)
{
    struct Case
    {
        const char* label;
        Path path;
    };
    const Case cases[] = {
        {"Base", {"Base", "Commands", "Application"}},
        {"Configuration", {"Base", "Configuration", "Modules"}},
        {"Settings", {"Base", "Settings", "Debug"}},
        {"Package Versions", {"Base", "Configuration", "Package Versions"}},
        {"Privacy Policy", {"Base", "Commands", "Privacy Policy"}},
        {"Nowhere", {}},
        {"", {}},
    };
    const tarvel::DebugConfig config;
    for (const Case& c : cases)
        EXPECT_EQ(config.PathTo(c.label), c.path) << c.label;
}

}  // namespace
