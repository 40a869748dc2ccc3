// The scene, template and data-asset reader on any text, with every game type registered and the shipped
// templates to instantiate: problems are located errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "apps/common/AllTypes.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TemplateLinks.h"

namespace
{

// Data assets are read from files, so each input is also written as one beside the shipped content.
const std::filesystem::path& Content()
{
    static const std::filesystem::path content = []
    {
        apps::RegisterAllTypes();
        const auto root = std::filesystem::temp_directory_path() / "hillshot-fuzz-content";
        std::filesystem::remove_all(root);
        std::filesystem::copy(std::filesystem::path(HS_SOURCE_DIR) / "content", root,
                              std::filesystem::copy_options::recursive);
        return root;
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path& content = Content();
    engine::LogCapture quiet;
    engine::AssetStore::SetContentRoot(content);
    if (auto document = engine::JsonFile::Parse(text, "fuzz"))
        engine::SceneReader::Read(*document, "fuzz", nullptr);
    engine::JsonFile::WriteText(content / "fuzz.json", text);
    engine::AssetStore::Load("fuzz");
    engine::AssetStore::Clear();
    engine::TemplateLinks::Clear();
    engine::Runtime::Shutdown();
    return 0;
}
