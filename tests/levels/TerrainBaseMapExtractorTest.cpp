#include "levels/TerrainBaseMapExtractor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/DataFolder.h"
#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/PngCodec.h"
#include "engine/fx/RenderSettings.h"
#include "engine/fx/Texture2D.h"
#include "engine/scene/AssetStore.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/TestPaths.h"

namespace levels
{
namespace
{

using engine::Color;
using engine::Color32;

// A terrain "Island" with three layers: red and blue textures on the first and third, none on the second.
class TerrainBaseMapExtractorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        dir = testsupport::MakeTempDir("basemap");
        previousRoot = engine::AssetStore::ContentRoot();
        engine::AssetStore::SetContentRoot(dir / "content");
        engine::DataFolder::SetPath(dir / "data");
        WriteSwatch("Textures/Red.png", Color(1, 0, 0, 1));
        WriteSwatch("Textures/Blue.png", Color(0, 0, 1, 1));

        terrain = engine::GameObject::Create("Island")->AddComponent<engine::Terrain>();
        terrain->SetAlphamapResolution(4);
        terrain->SetLayers(
            {{"sand", "Textures/Red.png", {}}, {"grass", "", {}}, {"rock", "Textures/Blue.png", {}}});
        terrain->baseMapResolution = 4;
        extractor = engine::GameObject::Create("BaseMap")->AddComponent<TerrainBaseMapExtractor>();
    }
    void TearDown() override
    {
        engine::RenderSettings::SetGlobalTexture(TerrainBaseMapExtractor::kGlobalName, nullptr);
        engine::DataFolder::SetPath({});
        engine::AssetStore::SetContentRoot(previousRoot);
        engine::Runtime::Shutdown();
    }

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
};

TEST_F(TerrainBaseMapExtractorTest, TexelsSumTheTexturedLayersUpToTheFirstUntexturedOne)
{
    terrain->SetAlphamaps(1, 2, 1, 1, {0.5f, 0.25f, 0.25f});
    extractor->BuildTerrainBasemap(terrain);
    ASSERT_NE(extractor->baseMap, nullptr);
    EXPECT_EQ(extractor->baseMap->name, "Island_BaseMap");
    EXPECT_EQ(engine::RenderSettings::GetGlobalTexture("_TerrainBasemap"), extractor->baseMap);
    const std::vector<Color32>& texels = extractor->baseMap->Pixels();
    EXPECT_EQ(texels[0], Color32(255, 0, 0, 255));          // all sand
    EXPECT_EQ(texels[2 * 4 + 1], Color32(128, 0, 0, 255));  // half sand; rock counts for nothing after grass

    // A larger alphamap is resampled over the whole terrain, not read from its corner.
    terrain->SetAlphamapResolution(8);
    terrain->SetAlphamaps(6, 6, 2, 2, std::vector<float>(12, 0.0f));
    extractor->BuildTerrainBasemap(terrain);
    EXPECT_EQ(extractor->baseMap->Pixels()[3 * 4 + 3], Color32(0, 0, 0, 255));
    EXPECT_EQ(extractor->baseMap->Pixels()[0], Color32(255, 0, 0, 255));
}

TEST_F(TerrainBaseMapExtractorTest, SaveWritesASafeNameInsideTheDataFolder)
{
    extractor->SaveBaseMap();
    EXPECT_TRUE(log.Contains("Базовая карта ещё не создана: сначала Build Terrain Basemap"));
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
    EXPECT_EQ(saved->Pixels(), extractor->baseMap->Pixels());

    struct Case
    {
        const char* name;
        const char* file;
    };
    for (const Case& c : {Case{"../../etc/passwd", ".._.._etc_passwd.png"}, Case{"a\\b:c", "a_b_c.png"},
                          Case{"..", "_...png"}, Case{"", "_.png"}})
    {
        EXPECT_EQ(TerrainBaseMapExtractor::FileNameOf(c.name), c.file) << c.name;
    }
}

TEST_F(TerrainBaseMapExtractorTest, CreationPublishesTheStoredMap)
{
    extractor->BuildTerrainBasemap(terrain);
    engine::RenderSettings::SetGlobalTexture("_TerrainBasemap", nullptr);
    extractor->Regenerate();
    EXPECT_EQ(engine::RenderSettings::GetGlobalTexture("_TerrainBasemap"), extractor->baseMap);
}

}  // namespace
}  // namespace levels
