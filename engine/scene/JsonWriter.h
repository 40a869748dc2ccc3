// JsonWriter: writes JSON text in one fixed layout, so that saving the same data always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

// Layout: two-space indent, one member per line; an array whose elements are all scalars stays on one line
// ("[1, 2, 3]"); floats in their shortest round-trip form, -0 as "-0.0", non-finite numbers as the strings
// "NaN", "Infinity" and "-Infinity".
class JsonWriter
{
public:
    void BeginObject();
    void EndObject();
    // inlineElements: the caller promises that every element is a scalar (the layout rule above).
    void BeginArray(bool inlineElements);
    void EndArray();
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // A parsed document or part of one, in the same layout (kept as authored for unknown data).
    void Value(const nlohmann::ordered_json& value);

    // The text so far; complete (with a final newline) once the outermost value is closed.
    const std::string& Text() const { return out_; }
    std::string TakeText() { return std::move(out_); }

private:
    struct Level
    {
        bool isArray = false;
        bool inlineElements = false;
        int count = 0;
    };
    void BeforeValue();
    void Newline();
    void RawNumber(std::string_view text);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace engine
