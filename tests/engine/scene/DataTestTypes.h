// Registered test types covering every field kind, and the fixture that resets the world around each test.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WiredEvent.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/ObjectTemplate.h"

namespace datatest
{

using namespace engine;

enum class Mode
{
    Off,
    Slow,
    Fast,
};
void Reflect(EnumBuilder<Mode>& e);

enum class AdKind
{
    None = 0,
    Banner = 1,
    Interstitial = 2,
    RewardedVideo = 4,
    Everything = 7,
};
void Reflect(EnumBuilder<AdKind>& e);

enum class Orientation
{
    Portrait = 1,
    LandscapeLeft = 3,
    Landscape = 3,  // a second name for the same value
};
void Reflect(EnumBuilder<Orientation>& e);

struct Waypoint
{
    Vector3 position;
    float width = 50;
    Ref<GameObject> marker;
    static void Reflect(TypeBuilder<Waypoint>& t);
};

class PriceTable : public DataAsset
{
public:
    int32_t basePrice = 100;
    std::string title = "Prices";
    std::vector<Waypoint> steps;
    std::shared_ptr<ObjectTemplate> popup;
    std::shared_ptr<PriceTable> next;
    static void Reflect(TypeBuilder<PriceTable>& t);
};

class Currency : public DataAsset
{
public:
    static inline int constructions = 0;
    Currency() { ++constructions; }
    std::string id;
    int32_t start = 0;
    static void Reflect(TypeBuilder<Currency>& t);
};

class AllFields : public Component
{
public:
    bool flag = true;
    int32_t count = 3;
    int64_t big = 1;
    float speed = 0.1f;
    double precise = 0.1;
    std::string label = "hi";
    Mode mode = Mode::Slow;
    AdKind ads = AdKind::Banner;
    Vector2 size;
    Vector3 offset;
    Vector4 tint4;
    Quaternion turn;
    Color color = Color::White();
    AnimationCurve curve;
    int32_t groundMask = 1;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<AllFields> peer;
    std::shared_ptr<PriceTable> prices;
    std::shared_ptr<ObjectTemplate> carTemplate;
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
    std::vector<Ref<GameObject>> objects;
    std::vector<Waypoint> waypoints;
    Waypoint single;
    WiredEvent<> onFire;
    WiredEvent<int32_t> onValue;
    static void Reflect(TypeBuilder<AllFields>& t);
};

// Records what scene-wired calls did to it.
class Receiver : public Component
{
public:
    int calls = 0;
    int32_t lastInt = 0;
    float lastFloat = 0;
    std::string lastText;
    Mode lastMode = Mode::Off;
    Transform* lastTransform = nullptr;
    void Ping() { ++calls; }
    void SetInt(int32_t v) { lastInt = v; }
    void SetFloat(float v) { lastFloat = v; }
    void SetText(const std::string& v) { lastText = v; }
    void SetMode(Mode v) { lastMode = v; }
    void SetTransform(Transform* t) { lastTransform = t; }
    static void Reflect(TypeBuilder<Receiver>& t);
};

// A small component for templates: references inside and outside its tree, and a wired event.
class Linker : public Component
{
public:
    float speed = 1;
    Ref<GameObject> target;
    Ref<Receiver> receiver;
    std::vector<Ref<GameObject>> others;
    WiredEvent<> onFire;
    static void Reflect(TypeBuilder<Linker>& t);
};

// Counts constructions: type questions must not create instances.
class IService
{
public:
    virtual ~IService() = default;
};
class CountedService : public Component, public IService
{
public:
    static inline int constructions = 0;
    CountedService() { ++constructions; }
    int value = 7;
    static void Reflect(TypeBuilder<CountedService>& t);
};

// A level-tool component: runs in edit mode, requires a mesh holder, offers commands.
class Builder : public Component
{
public:
    static inline int created = 0, enabled = 0, started = 0, resets = 0;
    float width = 10;
    int32_t points = 0;
    void AddPoint();
    void Fail();
    void Refuse();                     // logs an error and changes nothing
    void AddPointsOf(Builder* other);  // adds the other's points and one; without one, as Refuse
    static void Reflect(TypeBuilder<Builder>& t);

protected:
    bool RunsInEditMode() const override { return true; }
    void OnCreate() override { ++created; }
    void OnEnable() override { ++enabled; }
    void OnStart() override { ++started; }
    void OnReset() override { ++resets; }
};

// Not asking for edit mode: nothing of its lifecycle runs in the editor.
class PlayOnly : public Component
{
public:
    static inline int created = 0;
    static void Reflect(TypeBuilder<PlayOnly>& t);

protected:
    void OnCreate() override { ++created; }
};

void RegisterTestTypes();

std::filesystem::path Fixtures();
std::string ReadFile(const std::filesystem::path& file);

// Each test starts from an empty world with the engine and test types registered and the fixtures as content.
class DataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene file of the content root (play mode unless set otherwise) as the only scene.
    Scene* LoadScene(const std::string& contentPath);
    // The text saving the scene's objects gives.
    static std::string SaveText(Scene& scene, const std::string& label = "test");
    static GameObject* Find(Scene& scene, std::string_view path);
    template <class T>
    static T* FindComponent(Scene& scene, std::string_view path)
    {
        GameObject* object = Find(scene, path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    ContentSceneSource source_;
};

}  // namespace datatest
