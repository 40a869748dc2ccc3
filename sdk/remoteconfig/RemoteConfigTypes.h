// RemoteConfigTypes: registers the remote-config module's reflected types.
#pragma once

namespace tarvel
{

void RegisterRemoteConfigTypes();

}  // namespace tarvel
