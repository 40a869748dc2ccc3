/*
 * Loads deliberately damaged scene, mesh and data asset files and checks that each problem is
 * logged with its file, object and field while the sound data still loads. Helpers build the JSON
 * text around one bad part; a test writes it under a temporary content root, opens a log capture,
 * loads, and compares the captured errors and the resulting fields. The capture has to exist
 * before the load, since the errors are read back from it. The content root is set per test, so
 * the names in the expected messages are relative to it, as in "scenes/Bad.json". One test goes
 * the other way and saves a scene with unknown parts, expecting the same text back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Resources.h"
#include "tests/engine/scene/DataTestTypes.h"
#include "tests/support/TestPaths.h"

namespace datatest
{
namespace
{

// One object "Good" that must load whatever happens to the object "Bad" after it.
std::string SceneWith(const std::string& badObject)
{
    // "Receiver" stands in the scene so that a bad reference can name a real object and fail for
    // its component or method instead. `badObject` must be one complete JSON object, since the
    // text before it ends in a comma.
    return R"({"objects": [
  {"name": "Good", "components": [{"type": "datatest::Linker", "fields": {"speed": 4}}]},
  {"name": "Receiver", "components": [{"type": "datatest::Receiver"}]},
  )" + badObject +
           "\n]}\n";
}

// `fields` is the inside of the braces, without the braces themselves: `"speed": "fast"` gives
// `"fields": {"speed": "fast"}`.
std::string BadLinker(const std::string& fields)
{
    return R"({"name": "Bad", "components": [{"type": "datatest::Linker", "fields": {)" + fields + "}}]}";
}

// A list of floats, read in place, element by element as any list is.
class FloatList : public Component
{
public:
    std::vector<float> values;
    // The name given here is what a scene file writes as the component's "type", and the field
    // name is the key under "fields"; the expected errors below spell out both.
    static void Reflect(TypeBuilder<FloatList>& t)
    {
        t.Name("datatest::FloatList").Base<Component>();
        t.Field("values", &FloatList::values);
    }
};

// A mesh member of `count` small numbers with `odd` in place of the one at `at`: long enough to be read in
// pieces.
std::string LongMesh(const char* member, size_t count, size_t at, const char* odd)
{
    // The filler i % 3 runs 0, 1, 2, so as an index list it stays inside the three vertices given
    // below and only `odd` can be at fault. With 90000 entries the count is also a multiple of
    // three, so the length is no second problem. Entry 70001 is the z of vertex 23333, and entry
    // 80002 the second index of triangle 26667.
    std::string list;
    for (size_t i = 0; i < count; ++i)
        list += (i > 0 ? ", " : "") + (i == at ? std::string(odd) : std::to_string(i % 3));
    // Only the member under test gets the long list. The other gets a sound short value: three
    // vertices, which make index 7 out of range, or no triangles at all.
    const std::string vertices = std::string(member) == "vertices" ? list : "0, 0, 0, 1, 0, 0, 0, 1, 0";
    const std::string triangles = std::string(member) == "triangles" ? list : "";
    return SceneWith(
        R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [)" +
        vertices + R"(], "triangles": [)" + triangles + "]}}}]}");
}

// Gives each test its own content root in a temporary directory, holding a copy of the fixture
// templates, so tests can write broken files without touching the fixtures.
class BadFilesTest : public DataTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the content root set at the end of this function is the
        // one the test sees.
        DataTest::SetUp();
        dir_ = testsupport::MakeTempDir("bad-files");
        // Without the recursive option this copies the files directly in the folder, not those in
        // subfolders.
        std::filesystem::copy(Fixtures() / "templates", dir_ / "templates");
        AssetStore::SetContentRoot(dir_);
    }
    // The content root of the running test; scenes go under "scenes" and data assets under
    // "resources".
    std::filesystem::path dir_;
};

// Runs every case through the same file name, with a fresh log each round, and checks three
// things: the error's text, that it is the only one, and that "Good" came through with its value.
TEST_F(BadFilesTest, EachProblemIsOneLocatedErrorAndTheRestLoads)
{
    struct Case
    {
        // Shown through SCOPED_TRACE when a check fails, to tell which case it was.
        const char* name;
        std::string text;
        std::string error;  // a fragment of the one error line
    };
    // Positions in the messages count list elements from 0 but JSON lines and columns from 1. In
    // `["Good", 3]` the integer is others[1]. Nine vertex numbers make three vertices, so index 3
    // is the first one beyond them. In the broken JSON the second line has two spaces, then
    // `{"name": "Good"` up to column 17, so the first comma is column 18 and the stray one column
    // 19.
    const Case cases[] = {
        {"unknown type", SceneWith(R"({"name": "Bad", "components": [{"type": "datatest::Nope"}]})"),
         "scenes/Bad.json: object \"Bad\": unknown component type \"datatest::Nope\""},
        {"unknown field", SceneWith(BadLinker(R"("speeed": 2)")),
         "scenes/Bad.json: object \"Bad\": datatest::Linker.speeed: unknown field of datatest::Linker"},
        {"wrong type", SceneWith(BadLinker(R"("speed": "fast")")),
         "scenes/Bad.json: object \"Bad\": datatest::Linker.speed: wrong type: expected float, found a "
         "string"},
        {"wrong element type", SceneWith(BadLinker(R"("others": ["Good", 3])")),
         "datatest::Linker.others[1]: wrong type: expected an object path or null, found an integer"},
        {"dangling reference", SceneWith(BadLinker(R"("target": "Nowhere")")),
         "datatest::Linker.target: dangling reference \"Nowhere\""},
        {"component of the wrong type",
         SceneWith(BadLinker(R"("receiver": {"object": "Good", "component": "datatest::Linker"})")),
         "datatest::Linker.receiver: wrong type: datatest::Linker is not a datatest::Receiver"},
        {"unknown method",
         SceneWith(BadLinker(
             R"("onFire": [{"target": "Receiver", "component": "datatest::Receiver", "method": "Pong"}])")),
         "datatest::Linker.onFire[0]: unknown method \"Pong\" on datatest::Receiver"},
        {"method with another argument",
         SceneWith(BadLinker(
             R"("onFire": [{"target": "Receiver", "component": "datatest::Receiver", "method": "Ping", "argumentKind": "int", "argument": "1"}])")),
         "unknown method \"Ping\" on datatest::Receiver for a \"int\" argument"},
        {"vertex data not in threes",
         SceneWith(
             R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [0, 1, 2, 3]}}}]})"),
         "object \"Bad\": engine::MeshFilter.mesh: mesh vertices: expected a flat array of numbers"},
        {"vertex data with a text",
         SceneWith(
             R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [0, 1, 2, 3, "x", 5]}}}]})"),
         "engine::MeshFilter.mesh: mesh vertices: expected a flat array of numbers, x, y, z per vertex"},
        {"negative vertex index",
         SceneWith(
             R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, -1]}}}]})"),
         "engine::MeshFilter.mesh: mesh triangles: expected vertex indices"},
        {"fractional vertex index",
         SceneWith(
             R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1.5, 2]}}}]})"),
         "engine::MeshFilter.mesh: mesh triangles: expected vertex indices"},
        {"vertex index beyond the vertices",
         SceneWith(
             R"({"name": "Bad", "components": [{"type": "engine::MeshFilter", "fields": {"mesh": {"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2, 2, 1, 3]}}}]})"),
         "engine::MeshFilter.mesh: mesh triangles: index 3 beyond the vertices"},
        {"a float out of range deep in a long vertex list", LongMesh("vertices", 90000, 70001, "1e39"),
         "engine::MeshFilter.mesh: mesh vertices: expected a flat array of numbers, x, y, z per vertex"},
        {"a negative index deep in a long index list", LongMesh("triangles", 90000, 80002, "-1"),
         "engine::MeshFilter.mesh: mesh triangles: expected vertex indices"},
        {"an index beyond the vertices deep in a long index list", LongMesh("triangles", 90000, 80002, "7"),
         "engine::MeshFilter.mesh: mesh triangles: index 7 beyond the vertices"},
        {"unknown parent", SceneWith(R"({"name": "Bad", "parent": "Missing"})"),
         "object \"Bad\": unknown parent \"Missing\""},
        {"missing template", SceneWith(R"({"name": "Bad", "template": "templates/Nope"})"),
         "object \"Bad\": missing template \"templates/Nope\""},
        {"bad layer", SceneWith(R"({"name": "Bad", "layer": 40})"),
         "object \"Bad\": layer 40 is outside 0..31"},
        {"broken JSON", "{\"objects\": [\n  {\"name\": \"Good\",,}\n]}\n",
         "scenes/Bad.json: broken JSON: parse error at line 2, column 19"},
    };
    std::filesystem::create_directories(dir_ / "scenes");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Bad.json", c.text));
        // Opened inside the loop, so it holds the errors of this load and none from the case
        // before.
        LogCapture log;
        Scene* scene = LoadScene("scenes/Bad");
        const auto errors = log.Texts(LogLevel::Error);
        // At least one rather than exactly one, because broken JSON logs a second error; the
        // strict count follows once that case has been left.
        ASSERT_GE(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // Picks out the broken JSON case, the only text with two commas in a row. A new case
        // containing ",," would skip the checks below.
        if (c.text.find(",,") != std::string::npos)
        {
            EXPECT_EQ(scene, nullptr);  // nothing to load; the scene manager reports that too
            continue;
        }
        EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        ASSERT_NE(scene, nullptr);
        auto* good = FindComponent<Linker>(*scene, "Good");
        ASSERT_NE(good, nullptr);
        // The file says 4 and the default is 1, so this shows the value was really read.
        EXPECT_EQ(good->speed, 4);
        // The mesh, parent, template and layer cases give "Bad" no Linker, so there may be nothing
        // to check. No case gives a valid speed or target, so both must still be at their
        // defaults.
        if (auto* bad = FindComponent<Linker>(*scene, "Bad"))
        {
            EXPECT_EQ(bad->speed, 1);  // the field's default
            EXPECT_FALSE(bad->target);
        }
    }
}

// What cannot be understood is kept: saving writes back the unknown component, the instance of a missing
// template and the override of an unknown type.
TEST_F(BadFilesTest, UnknownDataSurvivesASave)
{
    // Compared character for character with the saved text, so it has to be written just as the
    // writer lays it out: indentation, member order, default members and final newline. In the
    // unknown component "z" comes before "a", which would show up a writer that sorts names, and
    // the nested list and null check that the values survive at depth.
    const std::string text = R"({
  "objects": [
    {
      "name": "A",
      "active": true,
      "layer": 0,
      "tag": "Untagged",
      "position": [0, 0, 0],
      "rotation": [0, 0, 0, 1],
      "scale": [1, 1, 1],
      "components": [
        {
          "type": "other::Thing",
          "enabled": true,
          "fields": {
            "z": 1,
            "a": [
              1.5,
              "x",
              {
                "deep": null
              }
            ]
          }
        }
      ]
    },
    {
      "name": "B",
      "template": "templates/Gone",
      "active": true,
      "layer": 0,
      "tag": "Untagged",
      "position": [0, 0, 0],
      "rotation": [0, 0, 0, 1],
      "scale": [1, 1, 1],
      "overrides": [
        {
          "path": "X",
          "field": "active",
          "value": false
        }
      ]
    },
    {
      "name": "C",
      "template": "templates/Car",
      "active": true,
      "layer": 0,
      "tag": "Untagged",
      "position": [0, 0, 0],
      "rotation": [0, 0, 0, 1],
      "scale": [1, 1, 1],
      "overrides": [
        {
          "path": "Body",
          "component": "other::Thing",
          "field": "z",
          "value": 2
        }
      ]
    }
  ]
}
)";
    std::filesystem::create_directories(dir_ / "scenes");
    ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Kept.json", text));
    LogCapture log;
    Scene* scene = LoadScene("scenes/Kept");
    ASSERT_NE(scene, nullptr);
    // One error each for the unknown component of A, the missing template of B and the unknown
    // component type in C's override. B's own override adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(SaveText(*scene), text);
}

// A bad element keeps its slot and reads as 0, so the elements after it do not shift.
TEST_F(BadFilesTest, EachBadElementOfAFloatListIsLocatedAndTheOthersAreRead)
{
    // The scene names this type by its text name, so it must be registered before the load.
    TypeRegistry::Register<FloatList>();
    std::filesystem::create_directories(dir_ / "scenes");
    ASSERT_TRUE(JsonFile::WriteText(
        dir_ / "scenes/Floats.json",
        R"({"objects": [{"name": "F", "components": [{"type": "datatest::FloatList", "fields": {"values": )"
        R"([0.25, "x", -3, 1e39, "NaN", true, 1.4305115e-05, 7, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5]}}]}]})"));
    LogCapture log;
    Scene* scene = LoadScene("scenes/Floats");
    ASSERT_NE(scene, nullptr);
    const std::string where = "scenes/Floats.json: object \"F\": datatest::FloatList.values";
    // 1e39 is a valid JSON number but beyond the largest float, about 3.4e38, hence "found a
    // number". The text "NaN" at index 4 is accepted and logs nothing, unlike "x".
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{where + "[1]: wrong type: expected float, found a string",
                                        where + "[3]: wrong type: expected float, found a number",
                                        where + "[5]: wrong type: expected float, found a bool"}));
    const auto* list = FindComponent<FloatList>(*scene, "F");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->values.size(), 16u);
    // Stops before index 4, since NaN equals nothing, itself included, and would fail the
    // comparison of the vectors.
    EXPECT_EQ(std::vector<float>(list->values.begin(), list->values.begin() + 4),
              (std::vector<float>{0.25f, 0, -3, 0}));
    EXPECT_TRUE(std::isnan(list->values[4]));
    EXPECT_EQ(list->values[5], 0);
    EXPECT_EQ(list->values[6], static_cast<float>(1.4305115e-05));
    EXPECT_EQ(list->values[7], 7);
}

// A bad field costs only itself: 1.5 is no int32, so basePrice stays at 100 while the title after
// it is read. An unknown type leaves nothing to build, and the load gives null.
TEST_F(BadFilesTest, BadDataAssetsAreLocatedToo)
{
    std::filesystem::create_directories(dir_ / "resources");
    ASSERT_TRUE(JsonFile::WriteText(
        dir_ / "resources/Odd.json",
        R"({"type": "datatest::PriceTable", "fields": {"basePrice": 1.5, "title": "t"}})"));
    ASSERT_TRUE(
        JsonFile::WriteText(dir_ / "resources/Alien.json", R"({"type": "datatest::Nope", "fields": {}})"));
    LogCapture log;
    auto odd = Resources::Load<PriceTable>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->basePrice, 100);
    EXPECT_EQ(odd->title, "t");
    EXPECT_EQ(Resources::Load<PriceTable>("Alien"), nullptr);
    // The errors come in the order of the two loads above, Odd first.
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(
        errors[0],
        "resources/Odd.json: datatest::PriceTable.basePrice: wrong type: expected int32, found a number");
    EXPECT_EQ(errors[1], "resources/Alien.json: unknown data asset type \"datatest::Nope\"");
}

// Each problem of a data asset file is one error naming the file, whichever reader took the text (a repeated
// name sends it through the document, which keeps the last value at the first place).
TEST_F(BadFilesTest, EachProblemOfADataAssetIsOneErrorOfItsFile)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // In the last case "type" appears twice and the later value wins, so the file fails as a
    // datatest::Nope although it first names a PriceTable.
    const Case cases[] = {
        {R"({"type": 5})", "resources/Odd.json: a data asset needs a \"type\" name"},
        {R"({"type": "datatest::PriceTable", "extra": 1, "fields": {"title": "t"}})",
         "resources/Odd.json: unknown member \"extra\""},
        {R"({"type": "datatest::PriceTable", "fields": [1]})",
         "resources/Odd.json: datatest::PriceTable: \"fields\" must be an object"},
        {R"({"type": "datatest::PriceTable", "fields": {"title": 4}})",
         "resources/Odd.json: datatest::PriceTable.title: wrong type: expected string, found an integer"},
        {R"({"type": "datatest::PriceTable", "fields": {"title": "t"}, "type": "datatest::Nope"})",
         "resources/Odd.json: unknown data asset type \"datatest::Nope\""},
    };
    std::filesystem::create_directories(dir_ / "resources");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        AssetStore::SetContentRoot(dir_);  // forgets the asset read before
        ASSERT_TRUE(JsonFile::WriteText(dir_ / "resources/Odd.json", c.text));
        LogCapture log;
        Resources::Load<PriceTable>("Odd");
        // Compares the whole list, so a second error or any difference in wording fails, where the
        // scene cases above look only for a fragment.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
    }
}

}  // namespace
}  // namespace datatest
