/*
 * Checks the baking of a terrain's layer textures into one small base map, and what becomes of
 * that map afterwards. A bake stores the texture in the extractor and publishes it as a global
 * shader texture; from there it can be written as a PNG into the data folder or kept inside the
 * scene file. The fixture points the content root and data folder at a temporary directory, and
 * both are process-wide, as is the global texture, so TearDown puts them back. The last test takes
 * one map through the command line tool, the editor host and a scene load in play mode.
 */
#include "levels/TerrainBaseMapExtractor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/DataFolder.h"
#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/editor/EditorHost.h"
#include "engine/editor/LevelTool.h"
#include "engine/fx/PngCodec.h"
#include "engine/fx/RenderSettings.h"
#include "engine/fx/Texture2D.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "tests/support/TestPaths.h"

namespace levels
{
namespace
{

using engine::Color;
using engine::Color32;

// Reads in binary mode so that the bytes come back untranslated and two saves can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A terrain "Island" with three layers: red and blue textures on the first and third, none on the second.
class TerrainBaseMapExtractorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        dir = testsupport::MakeTempDir("basemap");
        // Kept for TearDown, because the content root outlives this test.
        previousRoot = engine::AssetStore::ContentRoot();
        engine::AssetStore::SetContentRoot(dir / "content");
        engine::DataFolder::SetPath(dir / "data");
        WriteSwatch("Textures/Red.png", Color(1, 0, 0, 1));
        WriteSwatch("Textures/Blue.png", Color(0, 0, 1, 1));

        terrain = engine::GameObject::Create("Island")->AddComponent<engine::Terrain>();
        terrain->SetAlphamapResolution(4);
        terrain->SetLayers(
            {{"sand", "Textures/Red.png", {}}, {"grass", "", {}}, {"rock", "Textures/Blue.png", {}}});
        // Same as the alphamap resolution, so each texel of the base map matches one alphamap
        // cell.
        terrain->baseMapResolution = 4;
        extractor = engine::GameObject::Create("BaseMap")->AddComponent<TerrainBaseMapExtractor>();
    }
    void TearDown() override
    {
        // The global slot shares ownership of the texture, so it is emptied before the runtime
        // shuts down.
        engine::RenderSettings::SetGlobalTexture(TerrainBaseMapExtractor::kGlobalName, nullptr);
        engine::DataFolder::SetPath({});
        engine::AssetStore::SetContentRoot(previousRoot);
        engine::Runtime::Shutdown();
    }

    // All four pixels are alike, so the sampled colour does not depend on where the texture is
    // read. The ASSERT inside returns from this helper only; the calling SetUp goes on.
    void WriteSwatch(const std::string& path, const Color& colour)
    {
        engine::Texture2D swatch(2, 2);
        swatch.SetPixels(std::vector<Color>(4, colour));
        ASSERT_TRUE(engine::PngCodec::WriteFile(dir / "content" / path, swatch));
    }

    std::filesystem::path dir;
    std::filesystem::path previousRoot;
    engine::Terrain* terrain = nullptr;
    TerrainBaseMapExtractor* extractor = nullptr;
    engine::LogCapture log;
    engine::ContentSceneSource source;  // outlives the scenes it loads until TearDown
};

TEST_F(TerrainBaseMapExtractorTest, TexelsSumTheTexturedLayersUpToTheFirstUntexturedOne)
{
    // Sets the single cell x = 1, y = 2, with one weight per layer. The other cells keep full
    // weight on the first layer.
    terrain->SetAlphamaps(1, 2, 1, 1, {0.5f, 0.25f, 0.25f});
    extractor->BuildTerrainBasemap(terrain);
    ASSERT_NE(extractor->baseMap, nullptr);
    EXPECT_EQ(extractor->baseMap->name, "Island_BaseMap");
    EXPECT_EQ(engine::RenderSettings::GetGlobalTexture("_TerrainBasemap"), extractor->baseMap);
    const std::vector<Color32>& texels = extractor->baseMap->Pixels();
    EXPECT_EQ(texels[0], Color32(255, 0, 0, 255));          // all sand
    // Row 2, column 1. Red is 0.5 * 255 = 127.5, rounded to 128; the 0.25 of rock would show as
    // blue if the sum did not stop at the untextured grass.
    EXPECT_EQ(texels[2 * 4 + 1], Color32(128, 0, 0, 255));  // half sand; rock counts for nothing after grass

    // A larger alphamap is resampled over the whole terrain, not read from its corner.
    terrain->SetAlphamapResolution(8);
    // 2 x 2 cells of 3 layers take 12 weights. Cells 6 and 7 of 8 fall under texel 3 of 4, which
    // turns black; reading cell (3, 3) directly would still give red.
    terrain->SetAlphamaps(6, 6, 2, 2, std::vector<float>(12, 0.0f));
    extractor->BuildTerrainBasemap(terrain);
    EXPECT_EQ(extractor->baseMap->Pixels()[3 * 4 + 3], Color32(0, 0, 0, 255));
    EXPECT_EQ(extractor->baseMap->Pixels()[0], Color32(255, 0, 0, 255));
}

TEST_F(TerrainBaseMapExtractorTest, SaveWritesASafeNameInsideTheDataFolder)
{
    // Nothing has been baked yet, so this logs an error message and there is no map to write.
    extractor->SaveBaseMap();
    EXPECT_TRUE(log.Contains("Базовая карта ещё не создана: сначала Build Terrain Basemap"));
    // A null terrain is reported in the log and leaves baseMap empty.
    extractor->BuildTerrainBasemap(nullptr);
    EXPECT_TRUE(log.Contains("Террейн не найден!"));
    EXPECT_EQ(extractor->baseMap, nullptr);

    extractor->BuildTerrainBasemap(terrain);
    extractor->SaveBaseMap();
    const std::filesystem::path file = dir / "data" / "Island_BaseMap.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    const auto saved =
        engine::PngCodec::Decode({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ASSERT_NE(saved, nullptr);
    // PNG is lossless, so the decoded pixels must match exactly.
    EXPECT_EQ(saved->Pixels(), extractor->baseMap->Pixels());

    struct Case
    {
        const char* name;
        const char* file;
    };
    // Slashes, backslashes and colons become underscores, which leaves a single file name with no
    // directory part. A name that is empty or just ".." gets an underscore in front, so ".." gives
    // "_" + ".." + ".png".
    for (const Case& c : {Case{"../../etc/passwd", ".._.._etc_passwd.png"}, Case{"a\\b:c", "a_b_c.png"},
                          Case{"..", "_...png"}, Case{"", "_.png"}})
    {
        EXPECT_EQ(TerrainBaseMapExtractor::FileNameOf(c.name), c.file) << c.name;
    }
}

TEST_F(TerrainBaseMapExtractorTest, CreationPublishesTheStoredMap)
{
    extractor->BuildTerrainBasemap(terrain);
    // Emptied so that the next check can pass only if Regenerate publishes the stored map again.
    engine::RenderSettings::SetGlobalTexture("_TerrainBasemap", nullptr);
    extractor->Regenerate();
    EXPECT_EQ(engine::RenderSettings::GetGlobalTexture("_TerrainBasemap"), extractor->baseMap);
}

TEST_F(TerrainBaseMapExtractorTest, TheBakedMapIsSavedWithTheSceneAndPublishedWhenItLoads)
{
    // The scene file names its components by type, so both sets of types must be registered before
    // it is loaded.
    engine::RegisterSceneTypes();
    RegisterLevelsTypes();
    // A stored map that does not decode leaves none, with an error.
    extractor->SetStored({"Broken_BaseMap", "not base64!"});
    EXPECT_EQ(extractor->baseMap, nullptr);
    EXPECT_TRUE(log.Contains("Базовая карта \"Broken_BaseMap\" не читается: карты нет"));

    const std::filesystem::path scene = dir / "content" / "scenes" / "Island.json";
    std::filesystem::create_directories(scene.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the tool opens it.
    std::ofstream(scene) << R"({"objects": [
      {"name": "Island", "components": [{"type": "engine::Terrain", "fields": {
        "baseMapResolution": 4, "alphamapResolution": 4,
        "layers": [{"name": "sand", "diffuseTexture": "Textures/Red.png", "color": [1, 1, 1, 1]}]}}]},
      {"name": "BaseMap", "components": [{"type": "levels::TerrainBaseMapExtractor"}]}]})";
    const std::string content = (dir / "content").string();
    std::ostringstream out;
    std::ostringstream err;
    // Runs the "Build Terrain Basemap" action on the object "BaseMap" with "Island" as its
    // argument, then expects the scene file to have been rewritten with the result.
    ASSERT_EQ(
        engine::LevelTool::Run(
            {scene.string(), "BaseMap", "Build Terrain Basemap", "Island", "--content", content}, out, err),
        0)
        << err.str();
    const std::string saved = ReadBytes(scene);
    EXPECT_NE(saved.find("\"name\": \"Island_BaseMap\""), std::string::npos) << saved;

    {
        // Without this the bake could have left its own texture here, and the check after loading
        // would prove nothing.
        engine::RenderSettings::SetGlobalTexture("_TerrainBasemap", nullptr);
        engine::EditorHost host;
        ASSERT_TRUE(host.Open(scene, dir / "content"));
        EXPECT_EQ(host.LoadErrors(), 0);
        const auto* loaded = host.Find("BaseMap")->GetComponent<TerrainBaseMapExtractor>();
        ASSERT_NE(loaded->baseMap, nullptr);
        EXPECT_EQ(loaded->baseMap->name, "Island_BaseMap");
        // 4 x 4 texels, all red, because the scene's only layer is the red one.
        EXPECT_EQ(loaded->baseMap->Pixels(), std::vector<Color32>(16, Color32(255, 0, 0, 255)));
        EXPECT_EQ(engine::RenderSettings::GetGlobalTexture("_TerrainBasemap"), loaded->baseMap);
        ASSERT_TRUE(host.Save());
        // Compared as a plain condition so that a failure prints the short message and not two
        // whole files.
        EXPECT_TRUE(ReadBytes(scene) == saved) << "the stored map changed on load and save";
    }

    // Entering play mode publishes the map the scene file holds.
    engine::RenderSettings::SetGlobalTexture("_TerrainBasemap", nullptr);
    // The list position is the scene index, so LoadScene(0) below loads this file.
    source.SetScenes({{"Island", scene, "scenes/Island.json"}});
    engine::SceneManager::SetSource(&source);
    engine::Runtime::SetPlaying(true);
    ASSERT_NE(engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single), nullptr);
    // The copied pointer keeps the texture alive for the checks that follow.
    const std::shared_ptr<engine::Texture2D> published =
        engine::RenderSettings::GetGlobalTexture("_TerrainBasemap");
    // The manager was given a bare pointer to a fixture member, so it is detached before the
    // fixture goes.
    engine::SceneManager::SetSource(nullptr);
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->Pixels()[5], Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace levels
