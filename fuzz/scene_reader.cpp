// The scene, template and data-asset reader on any text, with every game type registered and the shipped
// templates to instantiate: problems are located errors, never a crash. A text the flat reader takes reads
// as the same values there, with as many errors, as through the document.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "apps/common/AllTypes.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/FlatJson.h"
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
    const std::optional<engine::FlatJson> flat = engine::FlatJson::TryParse(text);
    if (auto document = engine::JsonFile::Parse(text, "fuzz"))
    {
        const int errors = engine::SceneReader::Read(*document, "fuzz", nullptr).errors;
        if (flat)
        {
            if (engine::FlatJson::ToJson(flat->Root()).dump() != document->dump())
                __builtin_trap();
            if (engine::SceneReader::Read(flat->Root(), "fuzz", nullptr).errors != errors)
                __builtin_trap();
        }
    }
    else if (flat)
        __builtin_trap();  // the flat reader took a text the document reader refuses
    engine::JsonFile::WriteText(content / "fuzz.json", text);
    engine::AssetStore::Load("fuzz");
    engine::AssetStore::Clear();
    engine::TemplateLinks::Clear();
    engine::Runtime::Shutdown();
    return 0;
}
