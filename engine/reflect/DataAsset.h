// DataAsset: the base of typed records stored as content files (price tables, settings, catalogues, ...).
#pragma once

#include "engine/reflect/Asset.h"

namespace engine
{

// Subclasses register their fields like components do; a file holds one registered type's values.
class DataAsset : public Asset
{
public:
    ~DataAsset() override = default;
};

}  // namespace engine
