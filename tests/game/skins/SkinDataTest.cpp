// The shipped skins: each card has an icon whose picture is a file the renderer can read.
#include "game/skins/SkinData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/AssetStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "game/skins/SkinsTypes.h"
#include "tests/support/TestPaths.h"

namespace
{

TEST(SkinDataTest, EveryShippedSkinHasAnIconPictureOnDisk)
{
    // The content root is static and outlives this test, so the old value is kept here and put
    // back at the end.
    const std::filesystem::path previousRoot = engine::AssetStore::ContentRoot();
    engine::RegisterSceneTypes();
    engine::RegisterUiTypes();
    game::RegisterSkinsTypes();
    engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
    const auto skins = engine::Resources::LoadAll<game::SkinData>("Skins");
    // A floor on the count, so that an empty list cannot pass by running the loop below zero
    // times.
    EXPECT_GE(skins.size(), 3u);
    for (const auto& skin : skins)
    {
        ASSERT_TRUE(skin->icon) << skin->displayName;
        const std::filesystem::path file = engine::AssetStore::ContentRoot() / skin->icon->texture;
        std::ifstream png(file, std::ios::binary);
        char magic[8] = {};
        png.read(magic, sizeof magic);
        // A PNG file carries the letters PNG in its second to fourth bytes, hence magic + 1. A
        // missing file leaves the buffer zeroed, and three zero bytes fail the comparison.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << skin->displayName << ": " << file;
    }
    engine::AssetStore::SetContentRoot(previousRoot);
}

}  // namespace
