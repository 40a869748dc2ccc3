#include "engine/scene/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TestPaths.h"

namespace engine
{
namespace
{

using Json = nlohmann::ordered_json;

// Release empties documents of every shape, including nesting past the depth it walks itself.
TEST(JsonFile, ReleaseEmptiesAnyDocument)
{
    Json deep = Json::array({1, "leaf"});
    for (int i = 0; i < 300; ++i)
        deep =
            i % 2 ? Json::array({deep, i}) : Json::object({{"next", deep}, {"name", std::string(40, 'x')}});
    Json mesh = Json::object();
    mesh["vertices"] = Json::array();
    for (int i = 0; i < 10000; ++i)
        mesh["vertices"].push_back(i * 0.5);
    mesh["objects"] = Json::array({Json::object({{"name", "Track"}, {"components", Json::array()}}), deep});

    for (Json document : {mesh, deep, Json::object(), Json::array(), Json("text"), Json(4)})
    {
        JsonFile::Release(document);
        EXPECT_TRUE(document.is_null());
    }
}

// The bytes come back exactly as written, the same as the text reading gives; what is not a readable file
// gives nothing.
TEST(JsonFile, ReadBytesGivesTheFileExactlyOrNothing)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("json-file");
    const std::string texts[] = {"", "{}", std::string("a\0b\r\n", 5), std::string(70000, 'x') + "\xC3\xA9"};
    for (const std::string& text : texts)
    {
        ASSERT_TRUE(JsonFile::WriteText(dir / "f.json", text));
        const std::optional<FileBytes> bytes = JsonFile::ReadBytes(dir / "f.json");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->Text(), text);
        EXPECT_EQ(JsonFile::ReadText(dir / "f.json"), text);
    }
    EXPECT_FALSE(JsonFile::ReadBytes(dir / "missing.json"));
    EXPECT_FALSE(JsonFile::ReadBytes(dir));
}

}  // namespace
}  // namespace engine
