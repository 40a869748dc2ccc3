// JsonFile: reads a content file into a JSON document (with a located error when it is broken) and writes
// files so that a crash never leaves half of one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

// A file's bytes, read into a buffer that is not cleared first (content files run to megabytes).
struct FileBytes
{
    std::unique_ptr<char[]> data;
    size_t size = 0;
    std::string_view Text() const { return {data.get(), size}; }
};

class JsonFile
{
public:
    // nullopt after logging "<label>: cannot read the file" or "<label>: broken JSON at line L, column C:
    // ...".
    static std::optional<nlohmann::ordered_json> Read(const std::filesystem::path& file,
                                                      const std::string& label);
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, const std::string& label);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static std::optional<FileBytes> ReadBytes(const std::filesystem::path& file);
    // Empties a document from its leaves up, leaving an empty value. The library's own destructor first
    // moves every item of a big array onto a stack of its own: for a level's meshes, a copy of them all.
    static void Release(nlohmann::ordered_json& document);
    // Through a temporary file and a rename; false with a logged error.
    static bool WriteText(const std::filesystem::path& file, std::string_view text);
};

}  // namespace engine
