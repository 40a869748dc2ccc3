// FirebaseRemoteConfigTypes: registers the backend module's reflected types.
#pragma once

namespace tarvel
{

void RegisterFirebaseRemoteConfigTypes();

}  // namespace tarvel
