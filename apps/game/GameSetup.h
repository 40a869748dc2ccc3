// GameSetup: what the game does between opening its data folder and its first frame: registers every
// type, finds the content, starts the SDK's load-time entry points and opens the boot scene.
#pragma once

#include <filesystem>
#include <string_view>

namespace gameapp
{

// The content folder: $HILLSHOT_CONTENT_DIR, else content/ in the working folder or in a parent of the
// executable's folder. Empty when none holds a build list.
std::filesystem::path FindContentRoot(const char* argv0);

// True for "none", "all" or a comma-separated list of "rewarded", "interstitial", "banner".
bool IsAdsMode(std::string_view mode);

// Opens the boot scene (build index 0), which starts the SDK and then lets the game scene in. False,
// with a logged error, when the content, the game scene's file or the boot scene cannot be loaded.
// The SDK modules the game ships start with it: analytics with the event log in dataDir/events.jsonl,
// and advertising over the mediation stand-in, filling the ad formats adsMode names.
bool SetUpGame(const char* argv0, const std::filesystem::path& dataDir, std::string_view adsMode);

}  // namespace gameapp
