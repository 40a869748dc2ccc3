// DebugConfig: the debug panel's tab tree and the path from its root to a tab.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/debug/TabConfig.h"

namespace tarvel
{

class DebugConfig
{
public:
    static constexpr std::string_view Base = "Base";
    static constexpr std::string_view Commands = "Commands";
    static constexpr std::string_view Configuration = "Configuration";
    static constexpr std::string_view Settings = "Settings";
    static constexpr std::string_view Application = "Application";
    static constexpr std::string_view Analytics = "Analytics";
    static constexpr std::string_view RemoteConfig = "Remote Config";
    static constexpr std::string_view Advertising = "Advertising";
    static constexpr std::string_view PrivacyPolicy = "Privacy Policy";
    static constexpr std::string_view Modules = "Modules";
    static constexpr std::string_view Ids = "IDs";
    static constexpr std::string_view PackageVersions = "Package Versions";
    static constexpr std::string_view Debug = "Debug";
    static constexpr std::string_view Performance = "Performance";

    DebugConfig();

    const TabConfig& Root() const { return root_; }
    // Labels from the root to the first node (depth first, a node before its children) with that label,
    // then on down the first sub-tab of each level to a leaf; empty when no node has the label.
    std::vector<std::string> PathTo(std::string_view label) const;

private:
    TabConfig root_;
};

}  // namespace tarvel
