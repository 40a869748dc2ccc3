#include "apps/game/GameSetup.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "apps/game/SessionReport.h"

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/debug/DebugConfiguration.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleConfiguration.h"
#include "sdk/webpresenter/WebPresenterConfiguration.h"

namespace gameapp
{

namespace
{

constexpr int kBootSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

bool HoldsContent(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "build.json", error);
}

}  // namespace

std::filesystem::path FindContentRoot(const char* argv0)
{
    if (const char* env = std::getenv("HILLSHOT_CONTENT_DIR"); env && *env)
        return HoldsContent(env) ? std::filesystem::path(env) : std::filesystem::path();
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (!error && HoldsContent(cwd / "content"))
        return cwd / "content";
    if (argv0 && *argv0)
    {
        std::filesystem::path dir =
            std::filesystem::weakly_canonical(std::filesystem::path(argv0), error).parent_path();
        for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (HoldsContent(dir / "content"))
                return dir / "content";
    }
    return {};
}

bool SetUpGame(const char* argv0)
{
    const std::filesystem::path content = FindContentRoot(argv0);
    if (content.empty())
    {
        const char* env = std::getenv("HILLSHOT_CONTENT_DIR");
        if (env && *env)
            engine::Log::Error(std::string("game: no content folder at ") + env +
                               " (HILLSHOT_CONTENT_DIR names no folder holding build.json)");
        else
            engine::Log::Error(
                "game: no content folder found (set HILLSHOT_CONTENT_DIR or run from the repository)");
        return false;
    }
    engine::ContentSceneSource& scenes = engine::ContentSceneSource::Install(content);
    engine::Log::Info("game: content " + content.string());
    engine::Input::Install();
    engine::EventSystem::Install();
    engine::TweenManager::Install();  // slides, pops, fades and pulses of the UI and the effects

    tarvel::PrivacyPolicyModuleConfiguration::RegisterEntryPoints();
    tarvel::WebPresenterConfiguration::RegisterEntryPoints();
    tarvel::DebugConfiguration::RegisterEntryPoints();

    tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
    // The boot scene starts the SDK and lets the game scene in once the player has accepted the privacy
    // popup.
    // The boot scene holds the game scene back until the player accepts the privacy popup: a broken game
    // scene must be found now, not when the player is let in.
    if (!scenes.Readable(kGameSceneIndex))
        return false;
    if (!engine::SceneManager::LoadScene(kBootSceneIndex))
    {
        engine::Log::Error("game: the boot scene (build index 0) did not load");
        return false;
    }
    SessionReport::Install();
    tarvel::ModuleEntryPoints::RunAfterSceneLoad();
    return true;
}

}  // namespace gameapp
