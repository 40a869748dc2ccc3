/*
 * Words the place of a problem for messages: Describe joins file, object and component, with
 * FieldPath supplying the field part.
 */
#include "engine/scene/FileLocation.h"

namespace engine
{

std::string FileLocation::FieldPath() const
{
    std::string field;
    for (const Part& part : fields_)
    {
        if (part.name.empty())
        {
            field += '[';
            field += std::to_string(part.index);
            field += ']';
            continue;
        }
        // Only a name after earlier text takes a dot; indices attach directly, so items, 2, name
        // gives items[2].name.
        if (!field.empty())
            field += '.';
        field += part.name;
    }
    return field;
}

std::string FileLocation::Describe(std::string_view problem) const
{
    std::string text = file_;
    if (!object_.empty())
    {
        text += ": object \"";
        text += object_;
        text += '"';
    }
    const std::string field = FieldPath();
    // Unset parts drop out with their separators: a.json with only field x gives "a.json: x:
    // problem".
    if (!component_.empty())
    {
        text += ": ";
        text += component_;
        if (!field.empty())
            text += '.';
    }
    else if (!field.empty())
        text += ": ";
    text += field;
    text += ": ";
    text += problem;
    return text;
}

}  // namespace engine
