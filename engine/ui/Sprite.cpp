/*
 * Describes a sprite's texture path and pixel region to the reflection system, and builds sprites
 * directly in code.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Sprite::Reflect(TypeBuilder<Sprite>& t)
{
    t.Base<DataAsset>();
    t.Field("texture", &Sprite::texture).Tooltip("PNG file relative to the content root");
    t.Field("region", &Sprite::region).Tooltip("pixels of the texture, origin bottom-left; empty = all");
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::string texture, Rect region)
{
    // Returned with shared ownership, as Text::sprites holds it; an omitted region stays the
    // default Rect.
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(std::move(name));
    sprite->texture = std::move(texture);
    sprite->region = region;
    return sprite;
}

}  // namespace engine
