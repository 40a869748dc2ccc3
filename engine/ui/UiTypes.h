// RegisterUiTypes: registers the UI components, assets and records with the type registry.
#pragma once

namespace engine
{

// Also registers the input records that scene components hold (InputAction, InputBinding). Call before
// loading scenes that contain UI; registering twice is harmless.
void RegisterUiTypes();

}  // namespace engine
