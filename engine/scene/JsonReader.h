// JsonReader: a fast reader for well-formed content files. It builds the same document the general JSON
// library would, several times faster on the big number arrays of meshes; on anything it does not accept
// it gives up, and the caller lets the library read the text (and word the error).
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine
{

class JsonReader
{
public:
    // The document, or nullopt for text that is not plain valid JSON (or nested deeper than 500).
    static std::optional<nlohmann::ordered_json> TryParse(std::string_view text);
};

}  // namespace engine
