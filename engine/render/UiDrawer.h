// UiDrawer: builds the triangles of every visible canvas (images, fills, texts, inline sprites).
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderVertex.h"

namespace engine
{

class Font;
class Image;
class RectTransform;
class Text;
class TextureCache;

// Canvases are drawn back to front as the UI orders them, each graphic in hierarchy order, in screen
// pixels. Colours carry the canvas-group alpha. An inline sprite without a picture is a small square
// in the text's colour.
class UiDrawer
{
public:
    UiDrawer(TextureCache& textures, Font* font, GLuint fontTexture)
        : textures_(textures), font_(font), fontTexture_(fontTexture)
    {
    }

    void Build(DrawList& out);

private:
    // A rect's local space (canvas units from its pivot) to screen pixels; affine, so three points fix it.
    struct ToScreen
    {
        Vector2 origin;
        Vector2 x;
        Vector2 y;
        Vector2 operator()(const Vector2& p) const { return origin + x * p.x + y * p.y; }
    };
    static ToScreen MapOf(RectTransform& rect);
    void AddImage(Image& image, const Rect* clip, DrawList& out);
    void AddText(Text& text, const Rect* clip, DrawList& out);
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, GLuint texture,
                 const Rect* clip, DrawList& out);
    // Plain colour: no texture (0), drawn by a program that samples none: a texture fetch is most of what
    // a plain panel costs the software rasteriser per pixel.
    GLuint PlainTexture(Vector2& uv) const;

    TextureCache& textures_;
    Font* font_;
    GLuint fontTexture_;
    std::vector<RenderVertex> scratch_;
};

}  // namespace engine
