// FileLocation: where in a content file a reader or writer is (file, object path, component, field path).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class FileLocation
{
public:
    explicit FileLocation(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    void SetObject(std::string_view path) { object_ = path; }
    // Only the view is kept: `type` is "" or a registered type's name, which outlives the reading or writing.
    void SetComponent(std::string_view type) { component_ = type; }
    void ClearObject()
    {
        object_.clear();
        component_ = {};
        owner_.clear();
        fields_.clear();
    }
    // What holds the values now read or written, named as ObjectPaths::ComponentPlace does; values read or
    // written without an owner have no place.
    void SetOwner(std::string_view place) { owner_ = place; }
    // Only the view is kept (the text is made when a message needs it): `name` must outlive its PopField.
    void PushField(std::string_view name) { fields_.push_back({name, 0}); }
    // Readers push one per array element, so the text is only made when a message needs it.
    void PushIndex(size_t index) { fields_.push_back({std::string_view(), index}); }
    void PopField() { fields_.pop_back(); }

    // The pushed fields joined: "onClick[0].argument".
    std::string FieldPath() const;
    // The current value's place in the file, "Track/engine::MeshFilter/mesh"; empty without an owner.
    std::string Place() const { return owner_.empty() ? std::string() : owner_ + '/' + FieldPath(); }
    // "scenes/Game.json: object \"UI/Play\": game::Button.onClick[0]: <problem>"
    std::string Describe(std::string_view problem) const;

private:
    std::string file_;
    std::string object_;
    std::string_view component_;
    std::string owner_;
    struct Part
    {
        std::string_view name;  // empty for an array index
        size_t index;
    };
    std::vector<Part> fields_;
};

}  // namespace engine
