// WriteContext: the state of writing one content file: how objects are named and where warnings point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/FileLocation.h"

namespace engine
{

class GameObject;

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

private:
    int warnings_ = 0;
    bool quiet_ = false;
};

}  // namespace engine
