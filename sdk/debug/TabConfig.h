// TabConfig: one node of the debug panel's tab tree.
#pragma once

#include <string>
#include <vector>

namespace tarvel
{

struct TabConfig
{
    std::string Label;
    std::vector<TabConfig> SubTabs;
};

}  // namespace tarvel
