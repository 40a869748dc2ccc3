// RemoteConfigConfiguration: the remote-config module's load-time entry point.
#pragma once

namespace tarvel
{

class RemoteConfigConfiguration
{
public:
    static void Configure();  // adds the module installer to the SDK container
};

}  // namespace tarvel
