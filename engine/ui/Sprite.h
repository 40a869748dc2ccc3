// Sprite: a picture (a region of a texture file) that images and inline text sprites draw.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Sprite : public DataAsset
{
public:
    std::string texture;  // image file (PNG) relative to the content root; empty draws plain colour
    Rect region;          // pixels of the texture, origin bottom-left; zero size = the whole texture

    static std::shared_ptr<Sprite> Create(std::string name, std::string texture, Rect region = {});

    static void Reflect(TypeBuilder<Sprite>& t);
};

}  // namespace engine
