// Scene file loading (500 / 2,000 / 8,000 objects, three components each: the cost per object should stay
// flat), the JSON reading of the real level file beside the general library, and template instantiation
// (50 objects).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/FlatJson.h"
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
    // Each field is registered under a text name with its member pointer. A field added to the
    // class also needs a line here, since the registry learns of fields through these calls.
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

// The two references give the written scene links between objects as well as plain values. Build()
// points target at another object of the group and anchor at the root's transform.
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

// Component types have to be known to the registry before Build() adds them or a file naming them
// is loaded. The benchmarks below call this again after each Runtime::Shutdown() that has more
// work following it.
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
    // Returns the roots alone; the children hang directly under them, so the hierarchy is two
    // levels deep however many children are asked for. SceneLoad passes 25 and 19 for its smallest
    // case, which makes 25 x 20 = 500 objects.
    std::vector<GameObject*> rootObjects;
    for (int r = 0; r < roots; ++r)
    {
        GameObject* root = GameObject::Create("Group" + std::to_string(r));
        rootObjects.push_back(root);
        GameObject* previous = root;
        // The bound is inclusive because pass 0 fits out the root itself and passes 1 to
        // childrenPerRoot create the items. With 19 children that is 20 passes.
        for (int c = 0; c <= childrenPerRoot; ++c)
        {
            GameObject* object = c == 0 ? root : GameObject::Create("Item", &root->GetTransform());
            object->GetTransform().SetLocalPosition(
                {static_cast<float>(c), 0.5f, static_cast<float>(r) * 0.1f});
            auto* mover = object->AddComponent<Mover>();
            mover->speed = 1.0f + static_cast<float>(c) * 0.37f;
            auto* linked = object->AddComponent<Linked>();
            // On pass 0 previous is still the root, so the root targets itself. Item 1 then
            // targets the root, item 2 targets item 1, and so on along the group.
            linked->target = previous;
            linked->anchor = &root->GetTransform();
            linked->weights = {0.25f, 0.5f, static_cast<float>(c)};
            // Ids stay distinct while a group has at most 100 objects: item 7 of group 3 gets 307.
            // With 100 children, the last item of one group would share its id with the next root.
            object->AddComponent<Marker>()->id = r * 100 + c;
            previous = object;
        }
    }
    return rootObjects;
}

// Messages below Error are dropped, so that the time spent logging does not count towards the
// loads and copies being measured.
void Silence()
{
    Log::SetMinLevel(LogLevel::Error);
}

// Argument: the number of root groups of 20 objects (25 / 100 / 400: 500 / 2,000 / 8,000 objects).
void SceneLoad(benchmark::State& state)
{
    Silence();
    Runtime::Shutdown();
    Register();
    const auto dir = testsupport::MakeTempDir("bench-scene");
    AssetStore::SetContentRoot(dir);
    // The scene file is generated from live objects, so its size follows the benchmark argument.
    // The text is kept after writing because its length is reported as file_kB below.
    const std::string text = SceneWriter::Write(Build(static_cast<int>(state.range(0)), 19), "bench");
    JsonFile::WriteText(dir / "scenes/Big.json", text);
    // The objects built for writing have served their purpose. The runtime is shut down and the
    // types registered afresh, so that the loop measures loading from the file and the object
    // count reflects what was loaded.
    Runtime::Shutdown();
    Register();
    // The scene manager is handed the address of this local, so it must stay alive for as long as
    // scenes are loaded through it. Its list has one entry, which is why the loop loads index 0.
    ContentSceneSource source;
    source.SetScenes({{"Big", dir / "scenes/Big.json", "scenes/Big.json"}});
    SceneManager::SetSource(&source);
    size_t objects = 0;
    for (auto _ : state)
    {
        Scene* scene = SceneManager::LoadScene(0, LoadSceneMode::Single);
        benchmark::DoNotOptimize(scene);
        // Counting the objects and running the frame that frees the old scene are kept out of the
        // measured time, which leaves the load itself.
        state.PauseTiming();
        // Reset on each pass, so that the counter ends as the size of one loaded scene and not the
        // sum over all iterations.
        objects = 0;
        GameObject::ForEachLoadedObject(true, [&](GameObject&) { ++objects; });
        Runtime::Frame(1.0f / 120);  // frees the scene replaced by the next load
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
    // The rate flag turns the value into objects x 1e-6 x iterations / seconds, and the invert
    // flag takes its reciprocal, which is microseconds per object. For 500 objects loaded in 5 ms:
    // 0.0005 / 0.005 = 0.1, inverted 10 us.
    state.counters["us_per_object"] =
        benchmark::Counter(static_cast<double>(objects) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Runtime::Shutdown();
}
BENCHMARK(SceneLoad)->ArgName("groups")->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The JSON reading alone, of the real level file: the flat reader that scenes go through, the document
// reader (templates, data assets, and files the flat one hands back) and the general library, in turns
// within each iteration so that the machine's load falls on all alike.
void ParseLevelFile(benchmark::State& state)
{
    // Read once before the loop, so disk time is in none of the figures.
    const std::optional<std::string> text =
        JsonFile::ReadText(testsupport::SourceDir() / "content/scenes/Level_Hills.json");
    if (!text)
    {
        state.SkipWithError("content/scenes/Level_Hills.json is missing");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double flat = 0, ours = 0, library = 0;
    for (auto _ : state)
    {
        // The clock readings are shared: start ends the flat reader's span and opens the document
        // reader's, and middle does the same between that and the library. Each result is a
        // temporary that dies at the end of its statement, so freeing the parsed data is part of
        // each span.
        const auto before = Clock::now();
        benchmark::DoNotOptimize(FlatJson::TryParse(*text));
        const auto start = Clock::now();
        flat += std::chrono::duration<double, std::milli>(start - before).count();
        benchmark::DoNotOptimize(JsonFile::Parse(*text, "level"));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(*text));
        // This reading closes the library's span and so has to come before any other work; the sum
        // for the document reader uses two readings already taken and can wait.
        library += std::chrono::duration<double, std::milli>(Clock::now() - middle).count();
        ours += std::chrono::duration<double, std::milli>(middle - start).count();
    }
    // The benchmark's own time covers all three parsers together, so the separate sums are divided
    // by the iteration count to give a mean per parse.
    const auto n = static_cast<double>(state.iterations());
    state.counters["flat_ms"] = flat / n;
    state.counters["reader_ms"] = ours / n;
    state.counters["library_ms"] = library / n;
    // Compares the document reader with the library and leaves the flat reader out: 30 ms against
    // 10 ms gives 3.
    state.counters["speedup"] = ours > 0 ? library / ours : 0.0;
    state.counters["file_MB"] = static_cast<double>(text->size()) / 1e6;
}
BENCHMARK(ParseLevelFile)->Unit(benchmark::kMillisecond);

void InstantiateTemplate50Objects(benchmark::State& state)
{
    Silence();
    Runtime::Shutdown();
    Register();
    const auto dir = testsupport::MakeTempDir("bench-template");
    AssetStore::SetContentRoot(dir);
    // One root with 49 children makes the 50 objects of the benchmark's name.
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
        // Copies are kept and destroyed in batches outside the timing, so the measured cost is
        // instantiation alone. The batch size bounds the live copies at 256 x 50 = 12,800 objects;
        // a last, smaller batch is left to the final shutdown.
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
