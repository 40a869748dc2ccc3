// FirebaseTypes: registers the Firebase module's data assets with the type registry.
#pragma once

namespace tarvel
{

void RegisterFirebaseTypes();

}  // namespace tarvel
