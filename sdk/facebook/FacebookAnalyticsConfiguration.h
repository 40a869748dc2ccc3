// FacebookAnalyticsConfiguration: the Facebook analytics module's entry point.
#pragma once

namespace tarvel
{

class FacebookAnalyticsConfiguration
{
public:
    static void Configure();  // adds the Facebook installer to the SDK container
};

}  // namespace tarvel
