#include "apps/game/GameSetup.h"

#include <cstdlib>
#include <system_error>

#include "apps/game/SessionReport.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentSceneSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigConfigurator.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigConfiguration.h"

namespace gameapp
{

namespace
{

constexpr int kGameSceneIndex = 1;

bool HoldsContent(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "build.json", error);
}

// At most two seconds of fixed frames: the remote fetch of the desktop stand-in answers at once, a
// missing answer must not hold the game.
void WaitForSdk()
{
    constexpr int kMaxFrames = 240;
    auto settled = []
    {
        if (!tarvel::Tarvel::IsInitialized())
            return false;
        const auto remoteConfig = tarvel::Tarvel::ServiceLocator().Resolve<tarvel::IRemoteConfig>();
        return !remoteConfig || remoteConfig->IsFullyInitialized();
    };
    for (int frame = 0; frame < kMaxFrames && !settled(); ++frame)
        engine::Runtime::Frame(1.0f / 120.0f);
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
        engine::Log::Error(
            "game: no content folder found (set HILLSHOT_CONTENT_DIR or run from the repository)");
        return false;
    }
    engine::ContentSceneSource::Install(content);
    engine::Log::Info("game: content " + content.string());
    engine::Input::Install();
    engine::EventSystem::Install();

    tarvel::ModuleEntryPoints::RegisterAfterSceneLoad("RemoteConfig",
                                                      tarvel::RemoteConfigConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterAfterSceneLoad("FirebaseRemoteConfig",
                                                      tarvel::FirebaseRemoteConfigConfigurator::Configure);
    tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
    tarvel::ModuleEntryPoints::RunAfterSceneLoad();
    // No boot scene holds the game scene back yet: the SDK starts first and the game scene loads once
    // it is up and the first remote configuration has settled, as the boot scene's gate lets it.
    tarvel::Tarvel::Initialize();
    WaitForSdk();
    if (!engine::SceneManager::LoadScene(kGameSceneIndex))
    {
        engine::Log::Error("game: the game scene (build index 1) did not load");
        return false;
    }
    SessionReport::Install();
    return true;
}

}  // namespace gameapp
