// GameSetup: what the game does between opening its data folder and its first frame: registers every
// type, finds the content, starts the SDK's load-time entry points and opens the game scene.
#pragma once

#include <filesystem>

namespace gameapp
{

// The content folder: $HILLSHOT_CONTENT_DIR, else content/ in the working folder or in a parent of the
// executable's folder. Empty when none holds a build list.
std::filesystem::path FindContentRoot(const char* argv0);

// Until the boot gate exists the game scene (build index 1) is opened directly. False, with a logged
// error, when the content or the game scene cannot be loaded.
bool SetUpGame(const char* argv0);

}  // namespace gameapp
