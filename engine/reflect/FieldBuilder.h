// FieldBuilder: the hints a Reflect function adds to a field it declares (range, tooltip, remote key, ...).
#pragma once

#include <string>

#include "engine/reflect/FieldInfo.h"

namespace engine
{

class FieldBuilder
{
public:
    explicit FieldBuilder(FieldInfo& field) : field_(field) {}

    FieldBuilder& Range(double min, double max)
    {
        field_.SetRange(min, max);
        return *this;
    }
    FieldBuilder& Tooltip(std::string text)
    {
        field_.SetTooltip(std::move(text));
        return *this;
    }
    // The remote-configuration key to use instead of the field's name.
    FieldBuilder& RemoteKey(std::string key)
    {
        field_.SetRemoteKey(std::move(key));
        return *this;
    }
    FieldBuilder& Hidden()
    {
        field_.SetHidden(true);
        return *this;
    }
    FieldBuilder& LayerMask()
    {
        field_.SetLayerMask(true);
        return *this;
    }

private:
    FieldInfo& field_;
};

}  // namespace engine
