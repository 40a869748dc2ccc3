/*
 * Builds the fixed tree of debug tabs and turns a label into the chain of labels that leads to it.
 * PathTo first lets Search find the label, then walks the same chain again to get the node itself,
 * and from there goes on down to a leaf.
 */
#include "sdk/debug/DebugConfig.h"

namespace tarvel
{

namespace
{

// Uses path as a stack: each node pushes itself on entry and pops itself when neither it nor its
// children match, so on success just the chain to the match is left, and on failure path is as it
// was.
bool Search(const TabConfig& node, std::string_view label, std::vector<std::string>& path)
{
    path.push_back(node.Label);
    if (node.Label == label)
        return true;
    for (const TabConfig& child : node.SubTabs)
        if (Search(child, label, path))
            return true;
    path.pop_back();
    return false;
}

TabConfig Leaf(std::string_view label)
{
    return TabConfig{std::string(label), {}};
}

}  // namespace

DebugConfig::DebugConfig()
{
    root_.Label = std::string(Base);
    root_.SubTabs = {
        TabConfig{
            std::string(Commands),
            {Leaf(Application), Leaf(Analytics), Leaf(RemoteConfig), Leaf(Advertising), Leaf(PrivacyPolicy)}},
        TabConfig{std::string(Configuration), {Leaf(Modules), Leaf(Ids), Leaf(PackageVersions)}},
        TabConfig{std::string(Settings), {Leaf(Debug), Leaf(Performance)}},
    };
}

std::vector<std::string> DebugConfig::PathTo(std::string_view label) const
{
    std::vector<std::string> path;
    if (!Search(root_, label, path))
        return {};
    // Down to a leaf through the first sub-tab of each level.
    const TabConfig* node = &root_;
    // Starts at 1 because path[0] is the root's own label, where node already stands.
    for (size_t i = 1; i < path.size(); ++i)
        for (const TabConfig& child : node->SubTabs)
            if (child.Label == path[i])
            {
                node = &child;
                break;
            }
    // For "Settings" the search gives Base, Settings; this loop then adds Debug, the first
    // sub-tab.
    while (!node->SubTabs.empty())
    {
        node = &node->SubTabs.front();
        path.push_back(node->Label);
    }
    return path;
}

}  // namespace tarvel
