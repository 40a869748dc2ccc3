/*
 * Loads scenes, templates and data assets from the fixture files, inspects the objects they
 * produce and writes them out again. A save has to reproduce its file exactly, so the tests cover
 * what a round trip could lose: signed zeros, float digits, references by path, overrides of
 * template instances and meshes shared by several holders. Template copies are also made directly,
 * both in play mode and outside it, to check that references and calls stay within one copy. The
 * mesh test builds its own content folder, saves, loads, saves again and finally damages one
 * reference.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneWriter.h"
#include "tests/engine/scene/DataTestTypes.h"
#include "tests/support/TestPaths.h"

namespace datatest
{
namespace
{

using SceneFilesTest = DataTest;

// Loading and saving again gives the file back byte for byte, for every kind of field and file.
TEST_F(SceneFilesTest, LoadSaveRoundTripIsByteIdentical)
{
    // One capture spans the three loops, so a warning from loading or saving at any point fails
    // the test even when the bytes agree.
    LogCapture log;
    for (const char* path : {"scenes/AllFields", "scenes/Instances", "scenes/Tool"})
    {
        Scene* scene = LoadScene(path);
        ASSERT_NE(scene, nullptr) << path;
        // Scenes, templates and data assets are written through three different calls, which is
        // why there are three loops. Comparing whole texts also fixes member order, indentation
        // and number spelling.
        EXPECT_EQ(SaveText(*scene), ReadFile(AssetStore::FileOf(path))) << path;
    }
    for (const char* path : {"templates/Car", "resources/Popup"})
    {
        auto loaded = AssetStore::LoadTemplate(path);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_EQ(SceneWriter::Write({&loaded->Root()}, path), ReadFile(AssetStore::FileOf(path))) << path;
    }
    for (const char* path : {"resources/Prices", "resources/Currencies/Gas", "resources/Currencies/Coins"})
    {
        auto asset = AssetStore::Load<DataAsset>(path);
        ASSERT_NE(asset, nullptr) << path;
        EXPECT_EQ(AssetStore::Serialize(*asset), ReadFile(AssetStore::FileOf(path))) << path;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(SceneFilesTest, FieldValuesArriveAsAuthored)
{
    Scene* scene = LoadScene("scenes/AllFields");
    ASSERT_NE(scene, nullptr);
    GameObject* root = Find(*scene, "Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(root->Tag(), "Player");
    EXPECT_EQ(root->GetTransform().LocalPosition().y, 2.5f);
    auto* all = root->GetComponent<AllFields>();
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(all->flag);
    EXPECT_EQ(all->count, 12);  // outside the tool range: data still loads
    // This is 2^40, which a 32-bit integer could not hold.
    EXPECT_EQ(all->big, 1099511627776);
    EXPECT_EQ(all->speed, 0.1f);
    // This double needs all 17 digits; 0.3 is a different value, so a reader or writer that rounds
    // would be noticed.
    EXPECT_EQ(all->precise, 0.30000000000000004);
    EXPECT_EQ(all->label, "Hello \"world\"\n\ttab");
    EXPECT_EQ(all->mode, Mode::Fast);
    EXPECT_EQ(all->ads, static_cast<AdKind>(6));
    // Negative zero compares equal to zero, so the sign bit has to be asked for directly.
    EXPECT_TRUE(std::signbit(all->offset.z));
    EXPECT_EQ(all->curve.Length(), 2);
    EXPECT_TRUE(std::isinf(all->curve[1].inTangent));
    EXPECT_EQ(all->target.Get(), Find(*scene, "Root/Child"));
    EXPECT_EQ(all->anchor.Get(), &Find(*scene, "Other")->GetTransform());
    // The component refers to itself, so the reference must resolve to the object being filled and
    // not to a second one.
    EXPECT_EQ(all->peer.Get(), all);
    ASSERT_NE(all->prices, nullptr);
    EXPECT_EQ(all->prices->basePrice, 250);
    EXPECT_EQ(all->prices, Resources::Load<PriceTable>("Prices"));  // one instance per asset
    EXPECT_EQ(all->prices->next, all->prices);                      // also when it refers to itself
    ASSERT_NE(all->carTemplate, nullptr);
    EXPECT_EQ(all->carTemplate->Root().Name(), "Car");
    EXPECT_EQ(all->numbers, (std::vector<int32_t>{1, -2, 3}));
    ASSERT_EQ(all->objects.size(), 3u);
    // An index in brackets picks among objects with the same path, counting from zero: Other is
    // the first and Other[1] the second.
    EXPECT_EQ(all->objects[2].Get(), Find(*scene, "Other[1]"));
    EXPECT_EQ(all->objects[2]->GetTransform().LocalPosition().z, 7);
    ASSERT_EQ(all->waypoints.size(), 2u);
    EXPECT_EQ(all->waypoints[0].width, 12.5f);
    // References are resolved inside records held in a list as well as in direct fields.
    EXPECT_EQ(all->waypoints[0].marker.Get(), Find(*scene, "Root/Child"));
    EXPECT_EQ(all->single.marker.Get(), Find(*scene, "Other"));
    auto* filter = root->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->triangles, (std::vector<uint32_t>{0, 2, 1}));
    GameObject* child = Find(*scene, "Root/Child");
    // Inactive objects are still found by path, and the switch of the object is kept apart from
    // that of its component.
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(child->GetComponent<Receiver>()->Enabled());
}

// A reference inside a template points into the copy; an override changes one field of one instance.
TEST_F(SceneFilesTest, TemplateInstancesWithInternalReferencesAndOverrides)
{
    LogCapture log;
    Scene* scene = LoadScene("scenes/Instances");
    ASSERT_NE(scene, nullptr);
    auto* linkerA = FindComponent<Linker>(*scene, "Level/CarA");
    auto* linkerB = FindComponent<Linker>(*scene, "Level/CarB");
    ASSERT_NE(linkerA, nullptr);
    ASSERT_NE(linkerB, nullptr);
    GameObject* bodyA = Find(*scene, "Level/CarA/Body");
    GameObject* bodyB = Find(*scene, "Level/CarB/Chassis");  // renamed by an override
    ASSERT_NE(bodyA, nullptr);
    ASSERT_NE(bodyB, nullptr);
    // Both copies come from one template, so a reference left pointing at the prototype, or at the
    // other copy, would fail one of these two checks. The second also shows that renaming the body
    // does not break the link to it.
    EXPECT_EQ(linkerA->target.Get(), bodyA);
    EXPECT_EQ(linkerB->target.Get(), bodyB);
    EXPECT_EQ(linkerA->receiver.Get(), FindComponent<Receiver>(*scene, "Level/CarA/Body/Wheel"));
    EXPECT_EQ(linkerA->others[0].Get(), Find(*scene, "Level/CarA"));
    // The link back from the body leads to the root of its own copy, so references work upwards as
    // well as downwards in the tree.
    EXPECT_EQ(bodyB->GetComponent<Linker>()->target.Get(), Find(*scene, "Level/CarB"));
    EXPECT_EQ(bodyA->GetComponent<Linker>()->speed, 2);
    // The override touches the body's linker in CarB alone; the same field in CarA keeps 2.
    EXPECT_EQ(bodyB->GetComponent<Linker>()->speed, 99);
    EXPECT_EQ(linkerA->speed, 1.5f);
    // The template's own prototype is untouched.
    auto car = AssetStore::LoadTemplate("templates/Car");
    // The flag includes inactive objects, which is needed because the prototype is kept inactive.
    EXPECT_EQ(car->Root().GetComponentInChildren<Linker>(true)->speed, 1.5f);
    EXPECT_EQ(car->Root().GetTransform().GetChild(0)->GetGameObject().Name(), "Body");
    // Wired calls of a copy reach the copy's receiver.
    linkerB->onFire.Invoke();
    EXPECT_EQ(FindComponent<Receiver>(*scene, "Level/CarB/Chassis/Wheel")->calls, 1);
    EXPECT_EQ(FindComponent<Receiver>(*scene, "Level/CarA/Body/Wheel")->calls, 0);
    // Added objects and components, and references into instances.
    EXPECT_NE(Find(*scene, "Level/CarA/Body/Extra"), nullptr);
    EXPECT_EQ(FindComponent<Linker>(*scene, "Level/CarB/Chassis/Wheel")->speed, 3);
    auto* watcher = FindComponent<Linker>(*scene, "Watcher");
    EXPECT_EQ(watcher->target.Get(), Find(*scene, "Level/CarB/Chassis/Wheel"));
    // The object has more than one Receiver and the reference means the second, so taking the
    // first component of the type would be wrong.
    EXPECT_EQ(watcher->receiver.Get(), Find(*scene, "Watcher")->GetComponents<Receiver>()[1]);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts());

    // A change made to an instance is saved as an override of that instance only.
    bodyA->GetComponent<Linker>()->speed = 7;
    const std::string saved = SaveText(*scene);
    // The fragment pins the whole record: path within the instance, component type, field and new
    // value. The indentation is part of the match.
    const std::string expected =
        "\"path\": \"Body\",\n"
        "          \"component\": \"datatest::Linker\",\n"
        "          \"field\": \"speed\",\n"
        "          \"value\": 7\n";
    EXPECT_NE(saved.find(expected), std::string::npos) << saved;
    // The root linkers still have the template's 1.5, and a value equal to the template's must not
    // be written as an override.
    EXPECT_EQ(saved.find("\"value\": 1.5"), std::string::npos);
}

TEST_F(SceneFilesTest, InstantiatingATemplateAtRunTimeCopiesTheTree)
{
    // Play mode is set before the copies are made, since the test is about copies created while
    // the game runs.
    Runtime::SetPlaying(true);
    auto car = AssetStore::LoadTemplate("templates/Car");
    ASSERT_NE(car, nullptr);
    GameObject* first = car->Instantiate(Vector3(10, 0, 0), Quaternion::Identity());
    GameObject* second = car->Instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "Car");
    // A position given to Instantiate becomes the copy's world position; the second copy is made
    // without one and keeps the template's scale.
    EXPECT_EQ(first->GetTransform().Position().x, 10);
    EXPECT_EQ(second->GetTransform().LocalScale().x, 2);
    auto* linker = first->GetComponent<Linker>();
    GameObject& body = first->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(linker->target.Get(), &body);
    EXPECT_EQ(linker->receiver.Get(),
              body.GetTransform().GetChild(0)->GetGameObject().GetComponent<Receiver>());
    // The two copies have bodies of the same name, so this compares addresses to show that the
    // link does not cross over.
    EXPECT_NE(linker->target.Get(), &second->GetTransform().GetChild(0)->GetGameObject());
    linker->onFire.Invoke();
    EXPECT_EQ(linker->receiver->calls, 1);
    EXPECT_EQ(second->GetComponentInChildren<Receiver>()->calls, 0);
    // The prototype never runs and is not found among the scene's objects.
    EXPECT_FALSE(car->Root().ActiveInHierarchy());
    // Two copies with a linker on the root and one on the body give 4. Counting the prototype's as
    // well would give more.
    EXPECT_EQ(GameObject::FindAll<Linker>(false).size(), 4u);
}

// Counts overlapping matches too, as the search resumes one character after the last hit: "aa"
// occurs twice in "aaa".
size_t CountOf(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Compares the stored bytes, because == would accept 0.0 for -0.0. The size check comes first and
// keeps memcmp within both buffers. It suits plain element types without padding, whose bytes are
// fully determined by their values.
template <class V>
bool SameBits(const std::vector<V>& a, const std::vector<V>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0;
}

// Holders of one mesh (a template copy's override, a second component of a type, a child) store it once and
// share one mesh again after loading; every float survives exactly.
TEST_F(SceneFilesTest, AMeshHeldTwiceIsStoredOnceAndLoadsAsOne)
{
    Runtime::SetPlaying(false);  // as in the editor, so that the copy stays an instance of its template
    const std::filesystem::path dir = testsupport::MakeTempDir("shared-mesh");
    ASSERT_TRUE(JsonFile::WriteText(
        dir / "templates/Tile.json",
        R"({"objects": [{"name": "Tile", "components": [{"type": "engine::MeshFilter"}]}]})"));
    // From here on asset paths resolve inside the temporary folder, so the saved scenes do not
    // land among the fixtures.
    AssetStore::SetContentRoot(dir);

    auto road = std::make_shared<Mesh>();
    road->name = "Road";
    // These are hard values for a decimal writer: negative zero, the smallest subnormal float, the
    // largest finite float, 2^24 and a third. Each has to come back with the same bits.
    road->vertices = {{0.1f, -0.0f, 1e-45f}, {3.4028235e38f, 16777216.0f, 1.0f / 3}, {-123.456f, 7e-10f, 2}};
    road->normals = {{0, 1, 0}, {0, 1, 0}, {0.6f, 0.8f, 0}};
    road->tangents = {{1, 0, 0, -1}, {1, 0, 0, 1}, {0.2f, 0, 0.9797959f, 1}};
    road->uv = {{0, 0}, {0.125f, 1}, {1e-3f, 0.999f}};
    road->colors = {{1, 0.5f, 0.25f, 1}, {0, 0, 0, 0}, {0.3f, 0.3f, 0.3f, 0.7f}};
    road->triangles = {0, 1, 2};
    auto kerb = std::make_shared<Mesh>();
    kerb->name = "Kerb";
    // Kerb differs from Road in index format and has no normals, tangents, uv or colours, so
    // optional parts of a mesh are covered too.
    kerb->indexFormat = IndexFormat::UInt32;
    kerb->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    kerb->triangles = {0, 2, 1};

    auto tile = AssetStore::LoadTemplate("templates/Tile");
    ASSERT_NE(tile, nullptr);
    GameObject* tileCopy = tile->Instantiate();
    tileCopy->GetComponent<MeshFilter>()->SetSharedMesh(road);
    GameObject* roadObject = GameObject::Create("Road");
    roadObject->AddComponent<MeshFilter>()->SetSharedMesh(road);
    // A second filter on the same object forces an index into the place name by which its mesh is
    // referred to.
    roadObject->AddComponent<MeshFilter>()->SetSharedMesh(kerb);
    GameObject::Create("Lane", &roadObject->GetTransform())->AddComponent<MeshFilter>()->SetSharedMesh(kerb);
    GameObject* empty = GameObject::Create("Empty");
    // A filter without a mesh must save and load without a message.
    empty->AddComponent<MeshFilter>();

    LogCapture log;
    // The order of the list decides who stores a mesh. Tile comes first and stores Road, so the
    // road object's first filter refers to it. The second filter is the first holder of Kerb and
    // stores it, and Lane, its child, refers back. Two meshes and two references follow from four
    // holders.
    const std::string text = SceneWriter::Write({tileCopy, roadObject, empty}, "scenes/Shared.json");
    EXPECT_EQ(CountOf(text, "\"vertices\""), 2u) << text;
    EXPECT_EQ(CountOf(text, "\"$meshRef\": \"Tile/engine::MeshFilter/mesh\""), 1u) << text;
    EXPECT_EQ(CountOf(text, "\"$meshRef\": \"Road/engine::MeshFilter[1]/mesh\""), 1u) << text;
    ASSERT_TRUE(JsonFile::WriteText(dir / "scenes/Shared.json", text));

    Scene* scene = LoadScene("scenes/Shared");
    ASSERT_NE(scene, nullptr);
    auto* tileFilter = FindComponent<MeshFilter>(*scene, "Tile");
    GameObject* loadedRoad = Find(*scene, "Road");
    auto* laneFilter = FindComponent<MeshFilter>(*scene, "Road/Lane");
    ASSERT_NE(tileFilter, nullptr);
    ASSERT_NE(loadedRoad, nullptr);
    ASSERT_NE(laneFilter, nullptr);
    const auto roadFilters = loadedRoad->GetComponents<MeshFilter>();
    ASSERT_EQ(roadFilters.size(), 2u);
    const MeshPtr loaded = tileFilter->SharedMesh();
    ASSERT_NE(loaded, nullptr);
    // Equal pointers prove sharing; two meshes with equal contents would not pass.
    EXPECT_EQ(roadFilters[0]->SharedMesh(), loaded);
    ASSERT_NE(roadFilters[1]->SharedMesh(), nullptr);
    EXPECT_EQ(laneFilter->SharedMesh(), roadFilters[1]->SharedMesh());
    // Sharing must not go too far: Road and Kerb stay two meshes.
    EXPECT_NE(laneFilter->SharedMesh(), loaded);
    EXPECT_EQ(loaded->name, "Road");
    EXPECT_TRUE(SameBits(loaded->vertices, road->vertices));
    EXPECT_TRUE(SameBits(loaded->normals, road->normals));
    EXPECT_TRUE(SameBits(loaded->tangents, road->tangents));
    EXPECT_TRUE(SameBits(loaded->uv, road->uv));
    EXPECT_TRUE(SameBits(loaded->colors, road->colors));
    EXPECT_EQ(loaded->triangles, road->triangles);
    EXPECT_EQ(laneFilter->SharedMesh()->indexFormat, IndexFormat::UInt32);
    EXPECT_EQ(laneFilter->SharedMesh()->triangles, kerb->triangles);
    // A second save gives the same text, so the choice of the storing holder is stable after
    // loading.
    EXPECT_EQ(SaveText(*scene, "scenes/Shared.json"), text);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Texts());

    // A reference to a place that holds no mesh is one located error; that field stays empty.
    std::string dangling = text;
    const std::string ref = "\"Tile/engine::MeshFilter/mesh\"";
    // The quotes belong to the search text, so the replacement swaps a whole JSON string. The mesh
    // itself stays stored under Tile; just the reference to it now leads nowhere.
    dangling.replace(dangling.find(ref), ref.size(), "\"Nowhere/engine::MeshFilter/mesh\"");
    ASSERT_TRUE(JsonFile::WriteText(dir / "scenes/Dangling.json", dangling));
    LogCapture danglingLog;
    scene = LoadScene("scenes/Dangling");
    ASSERT_NE(scene, nullptr);
    const auto errors = danglingLog.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // The message has to name the file, the object, the component field and the path that failed,
    // so that the place can be found from the log alone.
    EXPECT_NE(errors[0].find("scenes/Dangling.json: object \"Road\": engine::MeshFilter.mesh: dangling mesh "
                             "reference \"Nowhere/engine::MeshFilter/mesh\""),
              std::string::npos)
        << errors[0];
    // The scene was loaded anew, so the object is looked up again instead of using the pointer
    // from the first load.
    loadedRoad = Find(*scene, "Road");
    ASSERT_NE(loadedRoad, nullptr);
    EXPECT_EQ(loadedRoad->GetComponents<MeshFilter>()[0]->SharedMesh(), nullptr);
    EXPECT_NE(FindComponent<MeshFilter>(*scene, "Tile")->SharedMesh(), nullptr);
    // The damage stays local: the other reference, from Lane to the second filter, still resolves
    // to a shared mesh.
    EXPECT_EQ(FindComponent<MeshFilter>(*scene, "Road/Lane")->SharedMesh(),
              loadedRoad->GetComponents<MeshFilter>()[1]->SharedMesh());
}

}  // namespace
}  // namespace datatest
