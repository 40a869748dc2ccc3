#include "engine/scene/JsonFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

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

// Text of `size` bytes in which a byte out of place shows.
std::string Patterned(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('!' + (i * 7 + i / 4096) % 90);
    return text;
}

// The bytes come back exactly as written, the same as the text reading gives, around page
// boundaries; what is not a readable file gives nothing, a pipe without waiting for a writer.
TEST(JsonFile, ReadBytesGivesTheFileExactlyOrNothing)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("json-file");
    std::vector<std::string> texts = {"", "{}", std::string("a\0b\r\n", 5),
                                      std::string(70000, 'x') + "\xC3\xA9"};
    for (const size_t size :
         {size_t{4095}, size_t{4096}, size_t{4097}, size_t{1} << 20, (size_t{1} << 20) + 4097})
        texts.push_back(Patterned(size));
    for (const std::string& text : texts)
    {
        ASSERT_TRUE(JsonFile::WriteText(dir / "f.json", text));
        const std::optional<FileBytes> bytes = JsonFile::ReadBytes(dir / "f.json");
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->Text() == text) << text.size() << " bytes";
        EXPECT_EQ(JsonFile::ReadText(dir / "f.json"), text);
    }
    EXPECT_FALSE(JsonFile::ReadBytes(dir / "missing.json"));
    EXPECT_FALSE(JsonFile::ReadBytes(dir));
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    EXPECT_FALSE(JsonFile::ReadBytes(dir / "pipe.json"));
}

}  // namespace
}  // namespace engine
