// GameAnalyticsConfiguration: the GameAnalytics module's entry point.
#pragma once

namespace tarvel
{

class GameAnalyticsConfiguration
{
public:
    static void Configure();  // adds the GameAnalytics installer to the SDK container
};

}  // namespace tarvel
