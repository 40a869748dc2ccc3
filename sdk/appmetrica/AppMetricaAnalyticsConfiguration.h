// AppMetricaAnalyticsConfiguration: the AppMetrica module's entry point.
#pragma once

namespace tarvel
{

class AppMetricaAnalyticsConfiguration
{
public:
    static void Configure();  // adds the AppMetrica installer to the SDK container
};

}  // namespace tarvel
