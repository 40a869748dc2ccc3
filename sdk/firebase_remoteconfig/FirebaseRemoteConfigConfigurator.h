// FirebaseRemoteConfigConfigurator: the load-time entry point that binds the backend's remote service,
// its update listener and its A/B reader when the settings prefer this backend.
#pragma once

namespace tarvel
{

class FirebaseRemoteConfigConfigurator
{
public:
    static void Configure();
};

}  // namespace tarvel
