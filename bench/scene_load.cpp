// Scene file loading (2,000 objects, 6,000 components) and template instantiation (50 objects).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"
#include "tests/support/TestPaths.h"

namespace
{

using namespace engine;

// Typical gameplay components: a handful of numbers, a vector, a text, references and a list.
class Mover : public Component
{
public:
    float speed = 3;
    float acceleration = 1.5f;
    int32_t lane = 2;
    bool loop = true;
    Vector3 direction = {0, 0, 1};
    std::string label = "mover";
    static void Reflect(TypeBuilder<Mover>& t)
    {
        t.Name("bench::Mover").Base<Component>();
        t.Field("speed", &Mover::speed);
        t.Field("acceleration", &Mover::acceleration);
        t.Field("lane", &Mover::lane);
        t.Field("loop", &Mover::loop);
        t.Field("direction", &Mover::direction);
        t.Field("label", &Mover::label);
    }
};

class Linked : public Component
{
public:
    Ref<GameObject> target;
    Ref<Transform> anchor;
    std::vector<float> weights;
    static void Reflect(TypeBuilder<Linked>& t)
    {
        t.Name("bench::Linked").Base<Component>();
        t.Field("target", &Linked::target);
        t.Field("anchor", &Linked::anchor);
        t.Field("weights", &Linked::weights);
    }
};

class Marker : public Component
{
public:
    Color color = Color::White();
    int32_t id = 0;
    static void Reflect(TypeBuilder<Marker>& t)
    {
        t.Name("bench::Marker").Base<Component>();
        t.Field("color", &Marker::color);
        t.Field("id", &Marker::id);
    }
};

void Register()
{
    RegisterSceneTypes();
    TypeRegistry::Register<Mover>();
    TypeRegistry::Register<Linked>();
    TypeRegistry::Register<Marker>();
    ReflectedComponentCopier::Install();
}

// roots x (1 + children) objects with three components each, the links pointing at siblings and roots.
std::vector<GameObject*> Build(int roots, int childrenPerRoot)
{
    std::vector<GameObject*> rootObjects;
    for (int r = 0; r < roots; ++r)
    {
        GameObject* root = GameObject::Create("Group" + std::to_string(r));
        rootObjects.push_back(root);
        GameObject* previous = root;
        for (int c = 0; c <= childrenPerRoot; ++c)
        {
            GameObject* object = c == 0 ? root : GameObject::Create("Item", &root->GetTransform());
            object->GetTransform().SetLocalPosition(
                {static_cast<float>(c), 0.5f, static_cast<float>(r) * 0.1f});
            auto* mover = object->AddComponent<Mover>();
            mover->speed = 1.0f + static_cast<float>(c) * 0.37f;
            auto* linked = object->AddComponent<Linked>();
            linked->target = previous;
            linked->anchor = &root->GetTransform();
            linked->weights = {0.25f, 0.5f, static_cast<float>(c)};
            object->AddComponent<Marker>()->id = r * 100 + c;
            previous = object;
        }
    }
    return rootObjects;
}

void Silence()
{
    Log::SetMinLevel(LogLevel::Error);
}

void SceneLoad2000Objects(benchmark::State& state)
{
    Silence();
    Runtime::Shutdown();
    Register();
    const auto dir = testsupport::MakeTempDir("bench-scene");
    AssetStore::SetContentRoot(dir);
    const std::string text = SceneWriter::Write(Build(100, 19), "bench");
    JsonFile::WriteText(dir / "scenes/Big.json", text);
    Runtime::Shutdown();
    Register();
    ContentSceneSource source;
    source.SetScenes({{"Big", dir / "scenes/Big.json", "scenes/Big.json"}});
    SceneManager::SetSource(&source);
    size_t objects = 0;
    for (auto _ : state)
    {
        Scene* scene = SceneManager::LoadScene(0, LoadSceneMode::Single);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        objects = 0;
        GameObject::ForEachLoadedObject(true, [&](GameObject&) { ++objects; });
        Runtime::Frame(1.0f / 120);  // frees the scene replaced by the next load
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
    Runtime::Shutdown();
}
BENCHMARK(SceneLoad2000Objects)->Unit(benchmark::kMillisecond);

void InstantiateTemplate50Objects(benchmark::State& state)
{
    Silence();
    Runtime::Shutdown();
    Register();
    const auto dir = testsupport::MakeTempDir("bench-template");
    AssetStore::SetContentRoot(dir);
    std::vector<GameObject*> roots = Build(1, 49);
    JsonFile::WriteText(dir / "templates/Group.json", SceneWriter::Write(roots, "bench"));
    Runtime::Shutdown();
    Register();
    Runtime::SetPlaying(true);
    std::shared_ptr<ObjectTemplate> group = AssetStore::LoadTemplate("templates/Group");
    std::vector<GameObject*> copies;
    for (auto _ : state)
    {
        copies.push_back(group->Instantiate());
        if (copies.size() == 256)
        {
            state.PauseTiming();
            for (GameObject* copy : copies)
                Object::Destroy(copy);
            copies.clear();
            Runtime::Frame(1.0f / 120);
            state.ResumeTiming();
        }
    }
    Runtime::Shutdown();
}
BENCHMARK(InstantiateTemplate50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
