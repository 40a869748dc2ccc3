// LocationManager: dresses the game scene for the current location: spawns its car, loads its level
// scene additively and, on the first start of a location, resets the coin economy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

namespace engine
{
class CanvasGroup;
class GameObject;
class Routine;
class Slider;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class LocationData;

class LocationManager : public engine::Component
{
public:
    static engine::Ref<LocationManager> Instance;  // empty when none is alive
    static constexpr const char* LOCATION_KEY = "CurrentLocation";
    static constexpr const char* LAST_RESET_KEY = "LastResetLocation";

    std::vector<std::shared_ptr<LocationData>> locations;  // played in a cycle
    engine::Ref<engine::Transform> carSpawnPoint;          // none: the origin
    engine::Ref<engine::CanvasGroup> loadingOverlay;       // covers the screen until the level is in
    engine::Ref<engine::Slider> loadingSlider;             // continues from 0.8 to 1
    float loadingFadeOutDuration = 0.3f;                   // overlay fade after the load (s, unscaled)
    engine::Ref<engine::Text> locationText;
    std::string locationFormat = "Level {0}";  // {0} = location number from 1
    engine::Event<int> OnLocationChanged;      // the new location counter
    engine::Ref<engine::GameObject> spawnedCar;
    std::string loadedLevelScene;
    bool pendingCoinCollectedReset = false;

    // Completed locations ("CurrentLocation"), read and written through the store on every access.
    static int CurrentLocation();
    static void SetCurrentLocation(int value);
    int CurrentLocationIndex() const;  // CurrentLocation modulo the number of records
    std::shared_ptr<LocationData> CurrentData() const;
    float GetCurrentTriggerZ() const;  // 1000 without a record
    bool IsLevelLoaded() const { return levelLoaded_; }

    void TryResetForNewLocation();
    void UpdateLocationText();
    // Pays the rubies, reports the completion and advances the counter; the next scene load shows it.
    void LocationCompleted();
    void ResetLocation();

    static void Reflect(engine::TypeBuilder<LocationManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetupLocation();
    void SpawnCar(const LocationData& data);
    void LoadLevel(const LocationData& data);
    void HideLoadingOverlay();
    engine::Routine LoadLevelWithProgress(std::string sceneName);
    engine::Routine FadeOutOverlay();

    bool levelLoaded_ = false;
    engine::RoutineHandle loadRoutine_;
    engine::RoutineHandle overlayRoutine_;
};

}  // namespace game
