/*
 * Runs the scene reader over two forms of the same text, a FlatJson and an nlohmann document, and
 * demands the same objects and the same errors from both. ReadUnder turns one reading into errors,
 * a count and a saved text, which makes the two comparable. Further tests take the whole path
 * through files: texts the flat reader refuses must load by way of the document, path lookup must
 * hold when templates add many objects, and templates must load alike by either route. Files are
 * written to a private copy of the fixtures.
 */
#include "engine/scene/SceneReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/FlatJson.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneWriter.h"
#include "tests/engine/scene/DataTestTypes.h"
#include "tests/support/TestPaths.h"

namespace datatest
{
namespace
{

using Json = nlohmann::ordered_json;

// What one reading gave: the errors it logged, their count, and the text saving its objects gives.
struct Reading
{
    // Messages in the order logged, so two readings match only if they meet their problems in the
    // same order.
    std::vector<std::string> errors;
    // The count the reader itself returns, kept beside the log because the two are produced
    // separately.
    int errorCount = 0;
    // Stands in for a comparison of object trees: what the writer would save is compared as one
    // string.
    std::string saved;
};

// Gives each test a writable content folder filled with the fixtures, so that tests can add or
// replace scene and template files.
class SceneReaderTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        dir_ = testsupport::MakeTempDir("scene-reader");
        std::filesystem::copy(Fixtures(), dir_, std::filesystem::copy_options::recursive);
        // Set last, after the base set-up and after the copy is complete, so that later loads look
        // in the private folder.
        AssetStore::SetContentRoot(dir_);
    }

    // Each reading goes under a holder of its own, so that both live side by side in the scene.
    template <class Document>
    static Reading ReadUnder(const char* holderName, const Document& document)
    {
        GameObject* holder = GameObject::Create(holderName);
        // Capturing starts after the holder is made, so the log covers the reading and nothing
        // before it.
        LogCapture log;
        const SceneReader::Result result =
            SceneReader::Read(document, "scenes/Case.json", &holder->GetTransform());
        Reading reading;
        reading.errors = log.Texts(LogLevel::Error);
        reading.errorCount = result.errors;
        // The roots are written, not the holder above them. The holder's name therefore stays out
        // of the text, and readings under Flat and Document can be equal.
        reading.saved = SceneWriter::Write(result.roots, "case");
        return reading;
    }

    // Root of the private content folder, with the same scenes, templates and resources folders as
    // the fixtures.
    std::filesystem::path dir_;
};

// A scene of one object around the given component records and members.
std::string OneObject(const std::string& members, const std::string& components)
{
    // The members go straight in front of "components", so a non-empty argument must end with a
    // comma, as in "colour": 3, followed by a space. An empty one needs nothing.
    return R"({"objects": [{"name": "Root", )" + members + R"("components": [)" + components + "]}]}";
}

std::string AllFieldsWith(const std::string& fields)
{
    // Takes the inside of the fields object without its braces and puts it into a single AllFields
    // component on Root.
    return OneObject("", R"({"type": "datatest::AllFields", "fields": {)" + fields + "}}");
}

// The flat reading and the document reading of the same text build the same objects and report the same
// errors, on good files and bad ones alike.
TEST_F(SceneReaderTest, FlatAndDocumentReadingsAgree)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // Each text is well-formed JSON without repeated members, since the flat reader has to accept
    // it; what is wrong in the bad ones is the content, such as a type, a path or a shape. In
    // "same names", X[1]/Y[1] means the second Y under the second X, so indexes are needed at both
    // levels.
    const Case cases[] = {
        {"every kind of field", ReadFile(dir_ / "scenes/AllFields.json")},
        {"template instances and overrides", ReadFile(dir_ / "scenes/Instances.json")},
        {"tool components", ReadFile(dir_ / "scenes/Tool.json")},
        {"odd numbers",
         AllFieldsWith(
             R"("count": -2147483648, "big": 9223372036854775807, "speed": 1e-3, "precise": 4.9e-324,
                          "offset": [-0.0, 1E2, 123456789.125], "numbers": [0, -0, 18446744073709551615],
                          "size": [3.4028235e+38, -1.5e-45])")},
        {"escapes",
         OneObject(R"("tag": "Tab\there", "position": [1, 2, 3], )",
                   R"({"type": "datatest::AllFields", "fields": {"label": "\"q\" \\ \/ \u00e9\ud83d\ude00",
                                  "names": ["a\nb", "Монет"]}})")},
        {"escaped names and parents",
         R"({"objects": [{"name": "A\"B"}, {"name": "C\u00e9", "parent": "A\"B"},
                         {"name": "D", "parent": "A\"B/C\u00e9",
                          "components": [{"type": "datatest::Linker", "fields": {"target": "A\"B/C\u00e9"}}]}]})"},
        {"same names", R"({"objects": [{"name": "X"}, {"name": "X"}, {"name": "Y", "parent": "X[1]"},
                                       {"name": "Y", "parent": "X[1]"},
                                       {"name": "L", "components": [{"type": "datatest::Linker",
                                        "fields": {"others": ["X", "X[1]", "X[1]/Y[1]"]}}]}]})"},
        {"unknown members and fields",
         OneObject(R"("colour": 3, )",
                   R"({"type": "datatest::Linker", "extra": 1, "fields": {"speeed": 2}})")},
        {"wrong types",
         AllFieldsWith(R"("flag": 1, "count": 2.5, "label": 4, "offset": [1, 2], "mode": "Warp",
                                         "numbers": [1, "two"], "target": 5, "curve": [[0, 1]])")},
        {"dangling references",
         AllFieldsWith(R"("target": "Nowhere", "anchor": {"object": "Root", "component": "engine::Nope"},
                          "prices": "resources/Missing")")},
        {"unknown component type kept",
         OneObject("", R"({"type": "datatest::Nope", "enabled": false, "fields": {"a": [1, {"b": null}]}})")},
        {"bad header",
         R"({"objects": [{"name": 5, "layer": 40, "active": "yes", "rotation": [0, 0, 1]}, {"parent": "Gone"}, 3]})"},
        {"bad file shape", R"({"objects": {}, "extra": []})"},
        {"not an object", "[1, 2]"},
        {"mesh and mesh reference",
         OneObject(
             "",
             R"({"type": "engine::MeshFilter", "fields": {"mesh": {"name": "M", "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0],
                          "triangles": [0, 1, 2]}}},
                        {"type": "engine::MeshFilter", "fields": {"mesh": {"$meshRef": "Root/engine::MeshFilter/mesh"}}},
                        {"type": "engine::MeshFilter", "fields": {"mesh": {"$meshRef": "Root/Nothing/mesh"}}})")},
        {"instance problems",
         R"({"objects": [{"name": "Car", "template": "templates/Car",
                          "overrides": [{"path": "", "field": "name", "value": "Renamed"},
                                        {"path": "Nowhere", "field": "x", "value": 1},
                                        {"path": "", "component": "datatest::Nope", "field": "x", "value": 1},
                                        {"path": "", "component": "datatest::Linker", "index": -1, "field": "x", "value": 1},
                                        {"path": "", "field": "bogus", "value": 1}, 7],
                          "components": [{"path": "Nowhere", "type": "datatest::Linker"},
                                         {"path": "", "type": "datatest::Receiver"}]},
                         {"name": "Lost", "template": "templates/Nope", "overrides": [{"path": "", "field": "x", "value": 1}]}]})"},
    };
    for (const Case& c : cases)
    {
        // Adds the case's name to failures, including those reported from helpers called in this
        // pass.
        SCOPED_TRACE(c.name);
        const std::optional<FlatJson> flat = FlatJson::TryParse(c.text);
        // Fatal, because the optional is dereferenced next and because a refused text would leave
        // nothing to compare.
        ASSERT_TRUE(flat) << c.text;
        const Reading fast = ReadUnder("Flat", flat->Root());
        // Both readings get the same path for their messages, so the error texts can be compared
        // without adjusting them.
        const Reading slow = ReadUnder("Document", Json::parse(c.text));
        EXPECT_EQ(fast.errors, slow.errors);
        EXPECT_EQ(fast.errorCount, slow.errorCount);
        EXPECT_EQ(fast.saved, slow.saved);
    }
}

// Texts the flat reader does not take go to the document, which reads or words them exactly as before.
TEST_F(SceneReaderTest, FilesTheFlatReaderHandsBackLoadThroughTheDocument)
{
    // These are refused for different reasons: a member given twice, a number above the largest
    // double of about 1.8e308, a syntax error, and 600 nested arrays. Some are still readable as a
    // document and some are not, and the loop below handles both outcomes.
    const std::pair<const char*, std::string> cases[] = {
        {"repeated member", R"({"objects": [{"name": "A", "layer": 2, "name": "B"}]})"},
        {"repeated field", AllFieldsWith(R"("count": 1, "count": 7)")},
        {"number beyond a double", AllFieldsWith(R"("precise": 1e400)")},
        {"broken text", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}\n"},
        {"nested too deep", std::string(600, '[') + std::string(600, ']')},
    };
    std::filesystem::create_directories(dir_ / "scenes");
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FlatJson::TryParse(text));
        ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Case.json", text));
        LogCapture log;
        Scene* scene = LoadScene("scenes/Case");
        // The errors are taken out before the text is parsed again under another capture, so they
        // belong to the load alone.
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        LogCapture parseLog;
        std::optional<Json> document = JsonFile::Parse(text, "scenes/Case.json");
        // With no document there is no scene to compare. Just the first error has to match the
        // parser's, which leaves room for the load to add messages of its own after it.
        if (!document)
        {
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors[0], parseLog.Texts(LogLevel::Error).at(0));
            continue;
        }
        ASSERT_NE(scene, nullptr);
        // The scene is saved before ReadUnder adds its holder and a second set of objects, which
        // might otherwise appear in the text.
        const std::string loaded = SaveText(*scene);
        const Reading slow = ReadUnder("Document", *document);
        EXPECT_EQ(errors, slow.errors);
        EXPECT_EQ(loaded, slow.saved);
    }
    // The repeated member keeps its first place and takes the last value, as the document does.
    ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Case.json", cases[0].second));
    Scene* scene = LoadScene("scenes/Case");
    ASSERT_NE(scene, nullptr);
    // The object was given the name A and then B, and must be found as B. The layer between the
    // two members is still read.
    GameObject* b = Find(*scene, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Layer(), 2);
}

// A template instance brings more objects than the file has records, so the reader's path tables grow while
// reading; every object must still be found by its path, same names included.
TEST_F(SceneReaderTest, ObjectsBeyondTheRecordCountAreFoundByPath)
{
    std::string children;
    std::string others;
    for (int i = 0; i < 60; ++i)
    {
        // Each record begins with its comma because it follows the Many record in the array.
        children += R"(, {"name": "C", "parent": "Many"})";
        // The first child has no index and the rest do, giving Inst/C, Inst/C[1] and so on up to
        // Inst/C[59].
        others += std::string(i == 0 ? "" : ", ") + "\"Inst/C" +
                  (i == 0 ? "" : "[" + std::to_string(i) + "]") + "\"";
    }
    ASSERT_TRUE(JsonFile::WriteText(dir_ / "templates/Many.json",
                                    R"({"objects": [{"name": "Many"})" + children + "]}"));
    // The file has two records, but reading it makes 62 objects: Inst, its 60 children and L. The
    // references are in a record after the instance, so the children exist under their paths by
    // then.
    ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Case.json",
                                    R"({"objects": [{"name": "Inst", "template": "templates/Many"},
                        {"name": "L", "components": [{"type": "datatest::Linker", "fields": {"others": [)" +
                                        others + "]}}]}]}"));
    LogCapture log;
    Scene* scene = LoadScene("scenes/Case");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    const Linker* linker = FindComponent<Linker>(*scene, "L");
    ASSERT_NE(linker, nullptr);
    const GameObject* inst = Find(*scene, "Inst");
    ASSERT_NE(inst, nullptr);
    const auto& copies = inst->GetTransform().Children();
    // Fatal, so that the loop cannot index past the end of the shorter list.
    ASSERT_EQ(linker->others.size(), copies.size());
    // The index in a path follows sibling order, so reference i must be child i. A lookup that
    // mixed up equal names would give a C, but the wrong one.
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(linker->others[i].Get(), &copies[i]->GetGameObject()) << i;
}

// A template file the flat reader takes and one it hands back (a repeated member) load alike, the repeated
// member keeping its last value as a document keeps it.
TEST_F(SceneReaderTest, TemplatesLoadThroughTheFlatReaderOrTheDocument)
{
    // The second text gives layer 1 and then 3, so a loader that kept the first value would be
    // caught by the check for 3.
    const std::pair<const char*, const char*> cases[] = {
        {"plain",
         R"({"objects": [{"name": "T", "layer": 3}, {"name": "Child", "parent": "T", "layer": 3}]})"},
        {"repeated member",
         R"({"objects": [{"name": "T", "layer": 1, "layer": 3}, {"name": "Child", "parent": "T", "layer": 3}]})"},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        // Both passes write the same template and scene paths with different text, so the content
        // root is set afresh at the start of each pass.
        AssetStore::SetContentRoot(dir_);
        // Confirms that the two cases really take different routes: the plain text is accepted and
        // the repeated member refused. The string_view makes this a comparison of characters, not
        // of pointers.
        EXPECT_EQ(FlatJson::TryParse(text).has_value(), std::string_view(name) == "plain");
        ASSERT_TRUE(JsonFile::WriteText(dir_ / "templates/Two.json", text));
        ASSERT_TRUE(JsonFile::WriteText(dir_ / "scenes/Case.json",
                                        R"({"objects": [{"name": "Inst", "template": "templates/Two"}]})"));
        LogCapture log;
        Scene* scene = LoadScene("scenes/Case");
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        const GameObject* inst = Find(*scene, "Inst");
        const GameObject* child = Find(*scene, "Inst/Child");
        ASSERT_NE(inst, nullptr);
        ASSERT_NE(child, nullptr);
        // The value comes from the template, as the scene record for Inst gives no layer of its
        // own.
        EXPECT_EQ(inst->Layer(), 3);
        EXPECT_EQ(child->Layer(), 3);
    }
}

}  // namespace
}  // namespace datatest
