/*
 * Turns one stored location counter into the sky, car and level of the current location. OnCreate
 * claims the singleton, applies sky and fog, spawns the car and starts the additive level load.
 * OnStart then compares the counter with the last location that was reset and, when they differ,
 * resets coins, upgrades and the distance record. The level's pickups are not loaded at that
 * point, so their reset is handed to the load coroutine through pendingCoinCollectedReset.
 * Completing a location pays its rubies and advances the counter, but loads nothing here;
 * listeners receive the new number.
 */
#include "game/run/LocationManager.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/RubyManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/LocationData.h"
#include "game/run/MaxDistanceTracker.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "sdk/analytics/game/CommonEvents.h"

namespace game
{

using engine::Routine;
using engine::SettingsStore;

engine::Ref<LocationManager> LocationManager::Instance;

void LocationManager::Reflect(engine::TypeBuilder<LocationManager>& t)
{
    t.Name("game::LocationManager").Base<engine::Component>();
    t.Field("locations", &LocationManager::locations);
    t.Field("carSpawnPoint", &LocationManager::carSpawnPoint);
    t.Field("loadingOverlay", &LocationManager::loadingOverlay);
    t.Field("loadingSlider", &LocationManager::loadingSlider);
    t.Field("loadingFadeOutDuration", &LocationManager::loadingFadeOutDuration);
    t.Field("locationText", &LocationManager::locationText);
    t.Field("locationFormat", &LocationManager::locationFormat);
    t.Method("LocationCompleted", &LocationManager::LocationCompleted);
    t.Command("Debug: Reset Location", [](LocationManager& m) { m.ResetLocation(); });
}

int LocationManager::CurrentLocation()
{
    return SettingsStore::Current().GetInt(LOCATION_KEY, 0);
}

void LocationManager::SetCurrentLocation(int value)
{
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(LOCATION_KEY, value);
    store.Save();
}

int LocationManager::CurrentLocationIndex() const
{
    if (locations.empty())
        return 0;
    const int count = static_cast<int>(locations.size());
    // The counter may run past the list, so it wraps: with 3 locations, 7 gives index 1. The C++
    // remainder keeps the sign, so a stored -1 gives -1 and is shifted to 2 below.
    const int index = CurrentLocation() % count;
    return index < 0 ? index + count : index;
}

std::shared_ptr<LocationData> LocationManager::CurrentData() const
{
    if (locations.empty())
        return nullptr;
    return locations[static_cast<size_t>(CurrentLocationIndex())];
}

float LocationManager::GetCurrentTriggerZ() const
{
    const auto data = CurrentData();
    // The fallback equals the default triggerZ in LocationData.
    return data ? data->triggerZ : 1000.0f;
}

void LocationManager::OnCreate()
{
    // A duplicate destroys its whole object and returns before SetupLocation, so no second car or
    // level appears.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    SetupLocation();
}

void LocationManager::OnDestroy()
{
    // A destroyed duplicate must not clear the reference to the live manager.
    if (Instance.Get() == this)
        Instance.Reset();
}

void LocationManager::SetupLocation()
{
    const auto data = CurrentData();
    if (!data)
    {
        engine::Log::Warning("[LocationManager] Нет данных о локациях!");
        return;
    }
    if (data->skybox)
    {
        engine::RenderSettings::SetSkybox(data->skybox);
        engine::RenderSettings::UpdateEnvironment();
    }
    engine::RenderSettings::SetFogColor(data->fogColor);
    SpawnCar(*data);
    LoadLevel(*data);
}

void LocationManager::SpawnCar(const LocationData& data)
{
    if (!data.carTemplate)
        return;
    // Without a spawn point the car appears unrotated at the world origin.
    engine::Vector3 position = engine::Vector3::Zero();
    engine::Quaternion rotation = engine::Quaternion::Identity();
    if (engine::Transform* spawn = carSpawnPoint.Get())
    {
        position = spawn->Position();
        rotation = spawn->Rotation();
    }
    engine::GameObject* car = data.carTemplate->Instantiate(position, rotation);
    spawnedCar = car;
    if (CarReference* cars = CarReference::Instance.Get(); cars && car)
        cars->SetCar(car);
}

void LocationManager::LoadLevel(const LocationData& data)
{
    if (data.levelSceneName.empty())
    {
        // With no scene to wait for, the level counts as loaded at once and the overlay starts
        // fading.
        levelLoaded_ = true;
        HideLoadingOverlay();
        return;
    }
    loadedLevelScene = data.levelSceneName;
    loadRoutine_ = StartRoutine(LoadLevelWithProgress(data.levelSceneName));
}

// The name is taken by value because the coroutine keeps running after the caller has returned.
Routine LocationManager::LoadLevelWithProgress(std::string sceneName)
{
    if (engine::Slider* bar = loadingSlider.Get())
        bar->SetValue(0.8f);
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (load)
        do
        {
            // At least one frame, so the reset flag set at start in this frame is seen.
            co_await engine::WaitFrame{};
            // The load fills only the last fifth of the bar, which starts at 0.8: a progress of
            // 0.5 shows as 0.9.
            if (engine::Slider* bar = loadingSlider.Get())
                bar->SetValue(0.8f + 0.2f * load->Progress());
        } while (!load->IsDone());
    if (engine::Slider* bar = loadingSlider.Get())
        bar->SetValue(1.0f);
    // Set by TryResetForNewLocation and cleared here, so one location change resets the pickups
    // once.
    if (pendingCoinCollectedReset)
    {
        CoinManager::ResetAllWorldCoinsAndDiamonds();
        pendingCoinCollectedReset = false;
        engine::Log::Info("[LocationManager] Сброс Collected у всех монет для новой локации");
    }
    // The day's pickup reset needs the level's pickups, which are only now loaded.
    if (CoinManager* wallet = CoinManager::Instance.Get())
        wallet->TryDailyResetCoins();
    levelLoaded_ = true;
    HideLoadingOverlay();
}

void LocationManager::HideLoadingOverlay()
{
    if (!loadingOverlay)
        return;
    StopRoutine(overlayRoutine_);
    overlayRoutine_ = StartRoutine(FadeOutOverlay());
}

Routine LocationManager::FadeOutOverlay()
{
    // The overlay may be destroyed during a wait, so the reference is looked up again after each
    // frame.
    engine::Ref<engine::CanvasGroup> overlay = loadingOverlay;
    const float from = overlay ? overlay->alpha : 0.0f;
    for (float elapsed = 0.0f; elapsed < loadingFadeOutDuration;)
    {
        co_await engine::WaitFrame{};
        // Unscaled time lets the fade finish even while game time is slowed or paused.
        elapsed += engine::Time::UnscaledDeltaTime();
        // Fades from the alpha found at the start rather than from 1: a start of 0.8 is at 0.4
        // halfway through.
        if (engine::CanvasGroup* group = overlay.Get())
            group->alpha = from * (1.0f - engine::Mathf::Clamp01(elapsed / loadingFadeOutDuration));
    }
    if (engine::CanvasGroup* group = overlay.Get())
    {
        // Also covers a zero duration, where the loop above never runs.
        group->alpha = 0.0f;
        group->GetGameObject().SetActive(false);
    }
}

void LocationManager::OnStart()
{
    TryResetForNewLocation();
    UpdateLocationText();
}

void LocationManager::TryResetForNewLocation()
{
    SettingsStore& store = SettingsStore::Current();
    const int location = CurrentLocation();
    // The default of -1 differs from location 0, so the very first launch also goes through the
    // reset and receives the starting coins.
    if (store.GetInt(LAST_RESET_KEY, -1) == location)
        return;
    if (CoinManager* wallet = CoinManager::Instance.Get())
        wallet->SetCoins(wallet->startCoins);
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
        upgrades->ResetAllLevels();
    if (MaxDistanceTracker* record = MaxDistanceTracker::Instance.Get())
        record->ResetRecord();
    pendingCoinCollectedReset = true;
    // Remembering the location keeps later launches in the same place from wiping coins and
    // upgrades again.
    store.SetInt(LAST_RESET_KEY, location);
    store.Save();
    engine::Log::Info("[LocationManager] Сброс монет и прокачек для локации {0}", location);
}

void LocationManager::UpdateLocationText()
{
    // Shows the unwrapped counter, one-based: with 3 locations a counter of 3 reads as 4, although
    // the first location's data is in use again.
    if (engine::Text* label = locationText.Get())
        label->SetText(engine::TextFormat::Format(locationFormat, CurrentLocation() + 1));
}

void LocationManager::LocationCompleted()
{
    // Data is fetched before the counter moves, so the reward and the analytics event describe the
    // location just finished. With a counter of 2, level 3 is reported, then 3 is stored and
    // passed to the listeners.
    const auto data = CurrentData();
    if (data && data->rubyReward > 0)
        if (RubyManager* rubies = RubyManager::Instance.Get())
            rubies->AddRubies(data->rubyReward);
    if (data)
        tarvel::CommonEvents::NotifyLevelCompleted(CurrentLocation() + 1, data->Name(), true);
    SetCurrentLocation(CurrentLocation() + 1);
    MissionSystem::ReportProgress("CompleteLevel", 1);
    const int location = CurrentLocation();
    // Raised after the counter is saved, so a listener that calls CurrentLocation already sees the
    // new value.
    OnLocationChanged.Invoke(location);
    engine::Log::Info("[LocationManager] Локация пройдена! id={0}, индекс в массиве={1}", location,
                      CurrentLocationIndex());
}

void LocationManager::ResetLocation()
{
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(LOCATION_KEY, 0);
    // Makes the stored marker differ from location 0, so the next OnStart performs the full reset.
    // The level and car already in the scene stay as they are.
    store.SetInt(LAST_RESET_KEY, -1);
    store.Save();
    engine::Log::Info("[LocationManager] Локация сброшена на 0");
}

}  // namespace game
