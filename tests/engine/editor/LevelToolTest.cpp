/*
 * Runs the level tool in process on a temporary copy of the fixtures and checks its exit status,
 * its two output streams and the files it leaves behind. Status 0 means the command ran and its
 * result was saved, 1 that the request or the command failed, and 2 that the arguments did not fit
 * the usage. The failure tests also compare the file with its earlier text, to show that a failed
 * command changes nothing on disk. The last two tests use EditorHost directly, to check edit-mode
 * callbacks and how template copies are saved.
 */
#include "engine/editor/LevelTool.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/scene/AssetStore.h"
#include "tests/engine/scene/DataTestTypes.h"
#include "tests/support/TestPaths.h"

namespace datatest
{
namespace
{

// A data asset with commands, as a design-time check on a settings asset would have.
class Tally : public DataAsset
{
public:
    int32_t count = 0;
    static void Reflect(TypeBuilder<Tally>& t)
    {
        t.Name("datatest::Tally").Base<DataAsset>();
        t.Field("count", &Tally::count);
        // Increments before logging, so the first run on a count of 0 reports 1.
        t.Command("Count", [](Tally& self) { Log::Info("Counted " + std::to_string(++self.count)); });
        t.Command("Refuse",
                  [](Tally& self)
                  {
                      // Changes the asset before reporting the error, so a save after the failure
                      // would show up in the file as a higher count.
                      ++self.count;
                      Log::Error("nothing to count");
                  });
        // The exception's text has to appear in the tool's own error message.
        t.Command("Fail", [](Tally&) { throw std::runtime_error("no tally here"); });
    }
};

class LevelToolTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        dir_ = testsupport::MakeTempDir("leveltool");
        // The commands write to the files they open, so they work on a copy and the fixtures stay
        // as they are.
        std::filesystem::copy(Fixtures(), dir_, std::filesystem::copy_options::recursive);
        scene_ = dir_ / "scenes/Tool.json";
        TypeRegistry::Register<Tally>();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any test reads it.
        std::ofstream(dir_ / "resources/Tally.json")
            << R"({"type": "datatest::Tally", "fields": {"count": 0}})";
    }

    int Run(std::vector<std::string> args)
    {
        // Both streams are emptied first, so the checks after a call see the output of that run
        // alone.
        out_.str("");
        err_.str("");
        return LevelTool::Run(args, out_, err_);
    }

    // A call the tool refuses: its exit status and a piece of what it says on the error stream.
    struct Failure
    {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // `leading` goes before each case's own arguments.
    void ExpectFailures(const std::vector<Failure>& cases, const std::vector<std::string>& leading = {})
    {
        for (const Failure& c : cases)
        {
            std::vector<std::string> args = leading;
            // The shared leading arguments come first, then the case's own, as the tool reads them
            // by position.
            args.insert(args.end(), c.args.begin(), c.args.end());
            EXPECT_EQ(Run(args), c.status) << c.message;
            // The message may be just a part of the output, so a case can give the start of a long
            // text such as the usage.
            EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        }
    }

    std::filesystem::path dir_;
    std::filesystem::path scene_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LevelToolTest, RunsACommandPrintsItsLogAndSaves)
{
    const std::string before = ReadFile(scene_);
    ASSERT_EQ(Run({scene_.string(), "Road", "Add Point"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("[Info] Added Point_0\n"), std::string::npos) << out_.str();
    // The scene was given by its full path, but the tool reports it relative to the content
    // directory.
    EXPECT_NE(out_.str().find("[Info] Saved scenes/Tool.json\n"), std::string::npos) << out_.str();
    const std::string after = ReadFile(scene_);
    EXPECT_NE(after, before);
    // The new object is saved under Road, with its parent written as a path.
    EXPECT_NE(after.find("\"name\": \"Point_0\",\n      \"parent\": \"Road\""), std::string::npos) << after;

    // Run again on the saved file: the saved state is what loads.
    ASSERT_EQ(Run({scene_.string(), "Road", "datatest::Builder/Add Point"}), 0) << err_.str();
    EditorHost host;
    ASSERT_TRUE(host.Open(scene_));
    // Each run adds one point. The second starts from the saved count of 1, so it reaches 2 and
    // makes Point_1; it also names the command with its component type in front.
    EXPECT_EQ(host.Find("Road")->GetComponent<Builder>()->points, 2);
    EXPECT_NE(host.Find("Road/Point_1"), nullptr);
    EXPECT_EQ(host.LoadErrors(), 0);
}

TEST_F(LevelToolTest, ListsTheCommandsOfTheScene)
{
    ASSERT_EQ(Run({scene_.string(), "--list"}), 0) << err_.str();
    // The columns are separated by tabs: object path, component type and command. A command that
    // takes an argument has a fourth column with the type it expects.
    EXPECT_EQ(out_.str(),
              "Road\tdatatest::Builder\tAdd "
              "Point\nRoad\tdatatest::Builder\tFail\nRoad\tdatatest::Builder\tRefuse\n"
              "Road\tdatatest::Builder\tAdd Points Of\tdatatest::Builder\n");
}

TEST_F(LevelToolTest, FailuresExitNonZeroWithAMessageAndSaveNothing)
{
    const std::string before = ReadFile(scene_);
    ExpectFailures({
        {{"nowhere/None.json", "Road", "Add Point"}, 1, "leveltool: no scene file \"nowhere/None.json\"\n"},
        {{scene_.string(), "Street", "Add Point"},
         1,
         "leveltool: no object \"Street\" in scenes/Tool.json\n"},
        {{scene_.string(), "Road", "Paint"},
         1,
         "leveltool: no command \"Paint\" on \"Road\" (it offers \"Add Point\", \"Fail\", \"Refuse\", \"Add "
         "Points Of\")\n"},
        {{scene_.string(), "Road", "Fail"}, 1, "leveltool: command \"Fail\" failed: no road here\n"},
        {{scene_.string(), "Road", "Refuse"},
         1,
         "leveltool: \"Refuse\" failed: no points to build; nothing was saved\n"},
        {{scene_.string(), "Road"}, 2, "usage: leveltool SCENE OBJECT-PATH COMMAND"},
    });
    // One comparison after all the cases is enough, since a save by any of them would have changed
    // the file.
    EXPECT_EQ(ReadFile(scene_), before);
}

TEST_F(LevelToolTest, RunsADataAssetsCommandAndSavesTheAsset)
{
    const std::string content = dir_.string();
    // An asset is named relative to the content directory and without its extension.
    ASSERT_EQ(Run({"--asset", "resources/Tally", "Count", "--content", content}), 0) << err_.str();
    EXPECT_NE(out_.str().find("[Info] Counted 1\n"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("[Info] Saved resources/Tally.json\n"), std::string::npos) << out_.str();
    const std::string saved = ReadFile(dir_ / "resources/Tally.json");
    EXPECT_NE(saved.find("\"count\": 1"), std::string::npos) << saved;

    // The scene file exists, but it is not a data asset, so it is refused in the same way as a
    // missing name. The last case mixes the asset form with scene arguments and gets the usage
    // text.
    ExpectFailures({
        {{"--asset", "resources/None", "Count", "--content", content},
         1,
         "leveltool: no data asset \"resources/None\" in " + content + "\n"},
        {{"--asset", "scenes/Tool", "Count", "--content", content},
         1,
         "leveltool: no data asset \"scenes/Tool\""},
        {{"--asset", "resources/Tally", "Paint", "--content", content},
         1,
         "leveltool: no command \"Paint\" on datatest::Tally \"resources/Tally\" (it offers \"Count\", "
         "\"Refuse\", \"Fail\")\n"},
        {{"--asset", "resources/Tally", "Fail", "--content", content},
         1,
         "leveltool: command \"Fail\" failed: no tally here\n"},
        {{"--asset", "resources/Tally", "Refuse", "--content", content},
         1,
         "leveltool: \"Refuse\" reported: nothing to count; the tool saved nothing more\n"},
        {{"--asset", "resources/Tally", "--content", content},
         2,
         "usage: leveltool SCENE OBJECT-PATH COMMAND"},
        {{"--asset", "resources/Tally", scene_.string(), "Road", "Add Point"}, 2, "usage: leveltool"},
    });
    // The file still holds the count of 1 from the successful run, although "Refuse" raised the
    // count in memory.
    EXPECT_EQ(ReadFile(dir_ / "resources/Tally.json"), saved);
}

TEST_F(LevelToolTest, ACommandTakesOneObjectArgumentByItsPath)
{
    const std::string before = ReadFile(scene_);
    // The scene path is passed as the leading argument, so each case starts at the object path.
    ExpectFailures(
        {
            {{"Road", "Add Point", "Road"},
             1,
             "leveltool: command \"Add Point\" takes no argument (given \"Road\")\n"},
            {{"Road", "Add Points Of", "Street"},
             1,
             "leveltool: no object \"Street\" in scenes/Tool.json for the argument of \"Add Points Of\"\n"},
            {{"Road", "Add Points Of", "Empty"},
             1,
             "leveltool: \"Empty\" has no datatest::Builder for the argument of \"Add Points Of\"\n"},
            // Without its argument the command runs with none and decides itself.
            {{"Road", "Add Points Of"},
             1,
             "leveltool: \"Add Points Of\" failed: no road to count; nothing was saved\n"},
            {{"Road", "Add Points Of", "Road", "Road"}, 2, "usage: leveltool SCENE OBJECT-PATH COMMAND"},
        },
        {scene_.string()});
    EXPECT_EQ(ReadFile(scene_), before);

    // The component of the argument's object is passed: the road counts its own points.
    ASSERT_EQ(Run({scene_.string(), "Road", "Add Point"}), 0) << err_.str();
    ASSERT_EQ(Run({scene_.string(), "Road", "Add Points Of", "Road"}), 0) << err_.str();
    EditorHost host;
    ASSERT_TRUE(host.Open(scene_));
    EXPECT_EQ(host.Find("Road")->GetComponent<Builder>()->points, 3);
}

TEST_F(LevelToolTest, EditModeRunsOnlyWhatComponentsAskFor)
{
    LogCapture log;
    EditorHost host;
    ASSERT_TRUE(host.Open(scene_));
    EXPECT_FALSE(EditorHost::IsPlaying());
    // Opening the scene creates and enables the Builder even though nothing is playing, while
    // PlayOnly gets no creation callback.
    EXPECT_EQ(Builder::created, 1);
    EXPECT_EQ(Builder::enabled, 1);
    EXPECT_EQ(PlayOnly::created, 0);
    std::string error;
    ASSERT_TRUE(host.RunCommand("Road", "Add Point", error)) << error;
    // Running a command does not start the component either: OnStart stays out of edit mode here.
    EXPECT_EQ(Builder::started, 0);

    // Added by a tool: required components first, then the "added or reset" hook and the edit-mode lifecycle.
    GameObject* road = host.Find("Road");
    GameObject* empty = host.Find("Empty");
    ASSERT_NE(empty, nullptr);
    auto* builder = host.AddComponent<Builder>(*empty);
    ASSERT_NE(builder, nullptr);
    EXPECT_NE(empty->GetComponent<MeshFilter>(), nullptr);
    // Only the component added by the tool gets the reset hook. The one loaded with the scene does
    // not count, whereas the creation count below includes both.
    EXPECT_EQ(Builder::resets, 1);
    EXPECT_EQ(Builder::created, 2);
    // Road already has a MeshFilter, so a second Builder must use that one and not add another.
    EXPECT_EQ(host.AddComponent<Builder>(*road)->GetGameObject().GetComponents<MeshFilter>().size(), 1u);

    // Destroy is immediate in edit mode.
    Object::Destroy(empty);
    // Looked up without running a frame, so a destruction put off until later would still find the
    // object.
    EXPECT_EQ(host.Find("Empty"), nullptr);
    EXPECT_EQ(host.SceneText().find("Empty"), std::string::npos);
}

// A template copied by a tool in the editor stays an instance: the scene saves only what differs.
TEST_F(LevelToolTest, TemplateCopiesMadeInTheEditorAreSavedAsInstances)
{
    LogCapture log;
    {
        // The inner scope ends the first host before the second one opens the scene, so the later
        // checks rest on what was saved.
        EditorHost host;
        ASSERT_TRUE(host.Open(scene_));
        auto car = AssetStore::LoadTemplate("templates/Car");
        ASSERT_NE(car, nullptr);
        GameObject* copy = car->Instantiate(&host.Find("Road")->GetTransform());
        ASSERT_NE(copy, nullptr);
        // The one value that differs from the template, and so the one that the saved instance has
        // to carry.
        copy->GetComponent<Linker>()->speed = 8;
        const std::string text = host.SceneText();
        // The copy is written as a reference to its template with a name and a parent, not as a
        // full object.
        EXPECT_NE(
            text.find(
                "\"name\": \"Car\",\n      \"template\": \"templates/Car\",\n      \"parent\": \"Road\""),
            std::string::npos)
            << text;
        EXPECT_EQ(text.find("datatest::Receiver"), std::string::npos) << text;  // nothing but the override
        ASSERT_TRUE(host.Save());
    }
    EditorHost host;
    ASSERT_TRUE(host.Open(scene_));
    EXPECT_EQ(host.LoadErrors(), 0);
    auto* linker = host.Find("Road/Car")->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->speed, 8);
    // The link inside the template has to lead to this copy's own Body after loading.
    EXPECT_EQ(linker->target.Get(), host.Find("Road/Car/Body"));
}

}  // namespace
}  // namespace datatest
