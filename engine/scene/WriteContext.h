// WriteContext: the state of writing one content file: how objects are named and where warnings point.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/scene/FileLocation.h"

namespace engine
{

class GameObject;
class Mesh;

class WriteContext : public FileLocation
{
public:
    explicit WriteContext(std::string file) : FileLocation(std::move(file)) {}
    virtual ~WriteContext() = default;

    // The path written for a reference to the object, or nullopt when the object is not in the file.
    virtual std::optional<std::string> PathOf(const GameObject& object) const = 0;
    void Warning(std::string_view problem);
    int WarningCount() const { return warnings_; }
    // Counts warnings without logging them (writing only to compare).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    // A file stores each mesh once: nullptr when the mesh is met for the first time at a place (which is
    // noted), otherwise the place of that first field. Values without a place always store their mesh.
    const std::string* FirstPlaceOf(const std::shared_ptr<Mesh>& mesh);

private:
    int warnings_ = 0;
    bool quiet_ = false;
    // Holding the meshes keeps their addresses from being reused by a property's temporary mesh.
    std::unordered_map<const Mesh*, std::pair<std::shared_ptr<Mesh>, std::string>> meshes_;
};

}  // namespace engine
