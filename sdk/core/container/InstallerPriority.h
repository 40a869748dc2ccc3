// InstallerPriority: the order in which the container runs installers (lower first).
#pragma once

namespace tarvel
{

enum class InstallerPriority : int
{
    Instant = 0,  // installed inside AddInstaller, before any pass
    ModulesInitializer = 1,
    Module = 2,
    Service = 3,
    AnalyticsService = 4,
    AdvertisingService = 5,
    Default = 6,
    Debug = 7,
};

}  // namespace tarvel
