#include "engine/scene/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace engine
