// GameSetup: what the game does between opening its data folder and its first frame: registers every
// type, finds the content, starts the SDK's load-time entry points and opens the boot scene.
#pragma once

#include <filesystem>

namespace gameapp
{

// The content folder: $HILLSHOT_CONTENT_DIR, else content/ in the working folder or in a parent of the
// executable's folder. Empty when none holds a build list.
std::filesystem::path FindContentRoot(const char* argv0);

// Opens the boot scene (build index 0), which starts the SDK and then lets the game scene in. False,
// with a logged error, when the content or the boot scene cannot be loaded.
bool SetUpGame(const char* argv0);

}  // namespace gameapp
