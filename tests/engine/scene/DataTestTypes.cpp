/*
 * Describes the test types to the reflection registry, field by field and command by command, and
 * gives the fixture its working steps. SetUp shuts the runtime down, registers the types, points
 * the asset store at the fixtures and zeroes the lifecycle counters. A test then loads one scene
 * through LoadScene, looks objects up by path with Find, and turns the scene back into text with
 * SaveText. TearDown empties the asset and template stores and shuts the runtime down again.
 */
#include "tests/engine/scene/DataTestTypes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ObjectPaths.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"
#include "engine/scene/TemplateLinks.h"
#include "tests/support/TestPaths.h"

namespace datatest
{

void Reflect(EnumBuilder<Mode>& e)
{
    e.Name("datatest::Mode").Value("Off", Mode::Off).Value("Slow", Mode::Slow).Value("Fast", Mode::Fast);
}

void Reflect(EnumBuilder<AdKind>& e)
{
    // The values are separate bits and may be combined: Banner with RewardedVideo is 1 | 4 = 5,
    // which has no name of its own, while Everything is 1 | 2 | 4 = 7.
    e.Name("datatest::AdKind").Flags();
    e.Value("None", AdKind::None).Value("Banner", AdKind::Banner).Value("Interstitial", AdKind::Interstitial);
    e.Value("RewardedVideo", AdKind::RewardedVideo).Value("Everything", AdKind::Everything);
}

void Reflect(EnumBuilder<Orientation>& e)
{
    e.Name("datatest::Orientation").Value("Portrait", Orientation::Portrait);
    // Both names stand for 3, so the number alone cannot tell which of them was written.
    e.Value("LandscapeLeft", Orientation::LandscapeLeft).Value("Landscape", Orientation::Landscape);
}

void Waypoint::Reflect(TypeBuilder<Waypoint>& t)
{
    t.Name("datatest::Waypoint");
    t.Field("position", &Waypoint::position);
    t.Field("width", &Waypoint::width).Range(1, 100);
    t.Field("marker", &Waypoint::marker);
}

void PriceTable::Reflect(TypeBuilder<PriceTable>& t)
{
    t.Name("datatest::PriceTable").Base<DataAsset>();
    t.Field("basePrice", &PriceTable::basePrice);
    t.Field("title", &PriceTable::title);
    t.Field("steps", &PriceTable::steps);
    t.Field("popup", &PriceTable::popup);
    t.Field("next", &PriceTable::next);
}

void Currency::Reflect(TypeBuilder<Currency>& t)
{
    t.Name("datatest::Currency").Base<DataAsset>();
    t.Field("id", &Currency::id);
    t.Field("start", &Currency::start);
}

void AllFields::Reflect(TypeBuilder<AllFields>& t)
{
    t.Name("datatest::AllFields").Base<Component>();
    t.Field("flag", &AllFields::flag);
    t.Field("count", &AllFields::count).Range(0, 10).Tooltip("how many");
    t.Field("big", &AllFields::big);
    t.Field("speed", &AllFields::speed);
    t.Field("precise", &AllFields::precise);
    t.Field("label", &AllFields::label);
    t.Field("mode", &AllFields::mode);
    t.Field("ads", &AllFields::ads);
    t.Field("size", &AllFields::size);
    t.Field("offset", &AllFields::offset);
    t.Field("tint4", &AllFields::tint4);
    t.Field("turn", &AllFields::turn);
    t.Field("color", &AllFields::color);
    t.Field("curve", &AllFields::curve);
    // The field is a plain int32_t like count; only this mark tells the registry that its bits are
    // layers.
    t.Field("groundMask", &AllFields::groundMask).LayerMask();
    t.Field("target", &AllFields::target);
    t.Field("anchor", &AllFields::anchor);
    t.Field("peer", &AllFields::peer);
    t.Field("prices", &AllFields::prices);
    t.Field("carTemplate", &AllFields::carTemplate);
    t.Field("numbers", &AllFields::numbers);
    t.Field("names", &AllFields::names);
    t.Field("objects", &AllFields::objects);
    t.Field("waypoints", &AllFields::waypoints);
    t.Field("single", &AllFields::single);
    t.Field("onFire", &AllFields::onFire);
    t.Field("onValue", &AllFields::onValue);
}

// The methods cover no argument, an int, a float, a string, an enum and a pointer. Only Ping
// counts its calls; the setters overwrite, so after SetInt(1) and SetInt(2) just the 2 remains.
void Receiver::Reflect(TypeBuilder<Receiver>& t)
{
    t.Name("datatest::Receiver").Base<Component>();
    t.Method("Ping", &Receiver::Ping);
    t.Method("SetInt", &Receiver::SetInt);
    t.Method("SetFloat", &Receiver::SetFloat);
    t.Method("SetText", &Receiver::SetText);
    t.Method("SetMode", &Receiver::SetMode);
    t.Method("SetTransform", &Receiver::SetTransform);
}

void Linker::Reflect(TypeBuilder<Linker>& t)
{
    t.Name("datatest::Linker").Base<Component>();
    t.Field("speed", &Linker::speed);
    t.Field("target", &Linker::target);
    t.Field("receiver", &Linker::receiver);
    t.Field("others", &Linker::others);
    t.Field("onFire", &Linker::onFire);
}

void CountedService::Reflect(TypeBuilder<CountedService>& t)
{
    t.Name("datatest::CountedService").Base<Component>().Base<IService>();
    t.Field("value", &CountedService::value);
}

// The name and the offset both use the count before it goes up: with points at 3 the child is
// Point_3 at local z 60, and points becomes 4.
void Builder::AddPoint()
{
    GameObject* point = GameObject::Create("Point_" + std::to_string(points), &GetTransform());
    point->GetTransform().SetLocalPosition({0, 0, 20.0f * static_cast<float>(points)});
    ++points;
    Log::Info("Added {0}", point->Name());
}

// Leaves by exception, whereas Refuse reports its failure only through the log and returns
// normally.
void Builder::Fail()
{
    throw std::runtime_error("no road here");
}

void Builder::Refuse()
{
    Log::Error("no points to build");
}

void Builder::AddPointsOf(Builder* other)
{
    if (!other)
    {
        Log::Error("no road to count");
        return;
    }
    // Only the number changes and no child objects are made. With 2 here and 3 in the other the
    // result is 6, so the next AddPoint makes Point_6 at z 120.
    points += other->points + 1;
}

void Builder::Reflect(TypeBuilder<Builder>& t)
{
    t.Name("datatest::Builder").Base<Component>().Requires<MeshFilter>();
    t.Field("width", &Builder::width).Range(1, 50).Tooltip("road width (m)");
    t.Field("points", &Builder::points);
    t.Command("Add Point", &Builder::AddPoint);
    t.Command("Fail", &Builder::Fail);
    t.Command("Refuse", &Builder::Refuse);
    // The one command with an argument; a null Builder is handled in the method itself.
    t.Command("Add Points Of", &Builder::AddPointsOf);
}

void PlayOnly::Reflect(TypeBuilder<PlayOnly>& t)
{
    t.Name("datatest::PlayOnly").Base<Component>();
}

void RegisterTestTypes()
{
    RegisterSceneTypes();
    // IService has no Reflect of its own, so its description is passed in as a lambda.
    TypeRegistry::Register<IService>([](TypeBuilder<IService>& t) { t.Name("datatest::IService"); });
    TypeRegistry::Register<AllFields>();
    TypeRegistry::Register<Receiver>();
    TypeRegistry::Register<Linker>();
    TypeRegistry::Register<CountedService>();
    TypeRegistry::Register<Builder>();
    TypeRegistry::Register<PlayOnly>();
    TypeRegistry::Register<Currency>();
    // No field described above has this enum as its type, so it is registered by itself.
    TypeRegistry::RegisterEnum<Orientation>();
}

std::filesystem::path Fixtures()
{
    return testsupport::SourceDir() / "tests/engine/scene/fixtures";
}

std::string ReadFile(const std::filesystem::path& file)
{
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void DataTest::SetUp()
{
    Runtime::Shutdown();
    RegisterTestTypes();
    ReflectedComponentCopier::Install();
    AssetStore::SetContentRoot(Fixtures());
    // These counters are static and outlive each test's objects, so they are zeroed here, after
    // the shutdown. The construction counters of Currency and CountedService are not reset and run
    // on between tests.
    Builder::created = Builder::enabled = Builder::started = Builder::resets = 0;
    PlayOnly::created = 0;
}

Scene* DataTest::LoadScene(const std::string& contentPath)
{
    // "levels/Track" gives "Track". Without a slash rfind returns npos, and npos + 1 wraps to 0,
    // so the whole path becomes the name.
    const std::string name = contentPath.substr(contentPath.rfind('/') + 1);
    // The path comes without its extension, since ".json" is appended here. The list holds a
    // single scene, hence index 0 below.
    source_.SetScenes({{name, AssetStore::FileOf(contentPath), contentPath + ".json"}});
    // The manager gets the address of a fixture member, so the source lasts only as long as the
    // test object.
    SceneManager::SetSource(&source_);
    return SceneManager::LoadScene(0);
}

std::string DataTest::SaveText(Scene& scene, const std::string& label)
{
    return SceneWriter::Write(scene.RootObjects(), label);
}

GameObject* DataTest::Find(Scene& scene, std::string_view path)
{
    std::unordered_map<const GameObject*, std::string> paths;
    std::vector<GameObject*> order;
    ObjectPaths::Collect(scene.RootObjects(), paths, order);
    // Walks the ordered list because the map has no dependable order: if two objects share a path,
    // the first collected is returned.
    for (GameObject* object : order)
        if (paths[object] == path)
            return object;
    return nullptr;
}

void DataTest::TearDown()
{
    AssetStore::Clear();
    TemplateLinks::Clear();
    Runtime::Shutdown();
}

}  // namespace datatest
