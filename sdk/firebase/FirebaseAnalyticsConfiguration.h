// FirebaseAnalyticsConfiguration: the Firebase analytics module's entry point.
#pragma once

namespace tarvel
{

class FirebaseAnalyticsConfiguration
{
public:
    static void Configure();  // adds the Firebase installer to the SDK container
};

}  // namespace tarvel
