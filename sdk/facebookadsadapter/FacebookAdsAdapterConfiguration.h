// FacebookAdsAdapterConfiguration: the audience network adapter module's entry point.
#pragma once

namespace tarvel
{

class FacebookAdsAdapterConfiguration
{
public:
    static void Configure();  // adds the adapter's installer to the SDK container
};

}  // namespace tarvel
