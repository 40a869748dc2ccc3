/*
 * Converts the graphics of all sorted canvases into textured triangles in screen space and appends
 * them to a draw list in drawing order. Images and labels share the same path: a map from the
 * rectangle's local space to the screen, a texture with matching coordinates, and an optional clip
 * rectangle. Labels go glyph by glyph, mixing font glyphs with inline pictures.
 */
#include "engine/render/UiDrawer.h"

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/Font.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine
{

namespace
{
// Sprite coordinates (0..1 across the sprite's region) to texture coordinates.
Vector2 SpriteUv(const Vector2& uv, const Rect& region, const TextureCache::Entry& texture)
{
    // A region without area stands for no region, and the coordinates pass through unchanged.
    if (region.width <= 0.0f || region.height <= 0.0f)
        return uv;
    // Regions are in texture pixels: with x = 32 and width 16 in a texture 128 wide, u = 0.5
    // becomes (32 + 8) / 128 = 0.3125.
    return {(region.x + uv.x * region.width) / static_cast<float>(texture.width),
            (region.y + uv.y * region.height) / static_cast<float>(texture.height)};
}
}  // namespace

// Samples the transform at the origin and one unit along each axis, so vertices can be mapped
// without calling LocalToScreen for each. This describes the whole transform only as long as it is
// affine.
UiDrawer::ToScreen UiDrawer::MapOf(RectTransform& rect)
{
    const Vector2 origin = rect.LocalToScreen({0, 0});
    return {origin, rect.LocalToScreen({1, 0}) - origin, rect.LocalToScreen({0, 1}) - origin};
}

// Gives the texture and coordinate for flat colour. glGenTextures never returns 0, so this id
// cannot clash with a loaded image.
GLuint UiDrawer::PlainTexture(Vector2& uv) const
{
    uv = {0.0f, 0.0f};
    return 0;
}

void UiDrawer::Build(DrawList& out)
{
    // Runs before anything is collected, so the geometry read below comes from updated canvases.
    Canvas::ForceUpdateCanvases();
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::SortingRootsInDrawOrder())
    {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (Graphic* graphic : graphics)
        {
            if (graphic->DrawColor().a <= 0.0f)
                continue;
            // The clip pointer refers to a local of this iteration, so the draw list must not keep
            // it; null means unclipped.
            Rect clipRect;
            const Rect* clip = graphic->GetClipRect(clipRect) ? &clipRect : nullptr;
            if (auto* image = dynamic_cast<Image*>(graphic))
                AddImage(*image, clip, out);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                AddText(*text, clip, out);
        }
    }
}

void UiDrawer::AddImage(Image& image, const Rect* clip, DrawList& out)
{
    RectTransform* rect = image.GetRectTransform();
    if (!rect)
        return;
    std::vector<UiVertex> triangles;
    image.BuildGeometry(triangles);
    if (triangles.empty())
        return;
    const ToScreen map = MapOf(*rect);
    const Color32 color(image.DrawColor());
    // The buffer is a member reused between images to save allocations, so the previous image's
    // vertices have to go first.
    scratch_.clear();
    if (image.sprite && !image.sprite->texture.empty())
    {
        const TextureCache::Entry& texture = textures_.FromFile(image.sprite->texture);
        for (const UiVertex& v : triangles)
            scratch_.emplace_back(Vector3(map(v.position)), color,
                                  SpriteUv(v.uv, image.sprite->region, texture));
        out.Add(texture.id, clip, scratch_);
        return;
    }
    // Without a sprite texture the same triangles are drawn in the image's plain colour.
    Vector2 white;
    const GLuint texture = PlainTexture(white);
    for (const UiVertex& v : triangles)
        scratch_.emplace_back(Vector3(map(v.position)), color, white);
    out.Add(texture, clip, scratch_);
}

// Corners and texture coordinates must come in the same order around the quad, since the two
// triangles share the diagonal from corner 0 to corner 2.
void UiDrawer::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, GLuint texture,
                       const Rect* clip, DrawList& out)
{
    const Color32 c(color);
    const RenderVertex v[4] = {{Vector3(corners[0]), c, uvs[0]},
                               {Vector3(corners[1]), c, uvs[1]},
                               {Vector3(corners[2]), c, uvs[2]},
                               {Vector3(corners[3]), c, uvs[3]}};
    const RenderVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    out.Add(texture, clip, triangles);
}

void UiDrawer::AddText(Text& text, const Rect* clip, DrawList& out)
{
    RectTransform* rect = text.GetRectTransform();
    if (!rect)
        return;
    const TextLayout& layout = text.Layout();
    const ToScreen map = MapOf(*rect);
    // Pixels per canvas unit where the label is, so glyphs are rasterised at the size they show.
    const float scale = map.x.Magnitude();
    // The scale is the length of the mapped x axis alone. At zero nothing would show, and the
    // divisions that place the glyphs would have no finite result.
    if (scale <= 0.0f)
        return;
    // Bottom-left, top-left, top-right, bottom-right: the order used for every corner array below.
    const Vector2 fullUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const TextLayout::Glyph& g : layout.glyphs)
    {
        const Color color = text.GlyphColor(g);
        if (color.a <= 0.0f)
            continue;
        // Codepoint 0 together with a sprite index marks an inline picture instead of a character.
        if (g.codepoint == 0 && g.sprite >= 0)
        {
            const Rect& box = g.spriteBox;
            const auto index = static_cast<size_t>(g.sprite);
            // The index may lie past the end of the label's sprite list or meet an empty slot; a
            // placeholder is drawn then.
            const bool drawn =
                index < text.sprites.size() && text.sprites[index] && !text.sprites[index]->texture.empty();
            if (drawn)
            {
                const Sprite& sprite = *text.sprites[index];
                const TextureCache::Entry& texture = textures_.FromFile(sprite.texture);
                const Vector2 corners[4] = {map({box.XMin(), box.YMin()}), map({box.XMin(), box.YMax()}),
                                            map({box.XMax(), box.YMax()}), map({box.XMax(), box.YMin()})};
                Vector2 uvs[4];
                for (int i = 0; i < 4; ++i)
                    uvs[i] = SpriteUv(fullUv[i], sprite.region, texture);
                // A picture shows its own colours; only the label's alpha reaches it.
                AddQuad(corners, uvs, Color(1, 1, 1, color.a), texture.id, clip, out);
            }
            else
            {
                const Vector2 c = box.Center();
                // The placeholder is a centred square with sides 60% of the box's shorter side, in
                // the glyph's colour: a 20 by 30 box gives half = 6, a square of 12 by 12.
                const float half = std::min(box.width, box.height) * 0.3f;
                const Vector2 corners[4] = {map({c.x - half, c.y - half}), map({c.x - half, c.y + half}),
                                            map({c.x + half, c.y + half}), map({c.x + half, c.y - half})};
                Vector2 white;
                const GLuint texture = PlainTexture(white);
                const Vector2 uvs[4] = {white, white, white, white};
                AddQuad(corners, uvs, color, texture, clip, out);
            }
            continue;
        }
        // Checked only after the picture branch, so a label's pictures are drawn even without a
        // font.
        if (!font_)
            continue;
        // Font size 14 at scale 1.25 gives 17.5, which lround takes to 18.
        const int pixelSize = static_cast<int>(std::lround(g.fontSize * scale));
        const Font::Glyph& glyph = font_->GetGlyph(g.codepoint, pixelSize);
        if (!glyph.visible)
            continue;
        // The bitmap was made at the rounded size: place it by its own pixels over the canvas scale.
        const float x0 = g.origin.x + glyph.offset.x / scale;
        const float y0 = g.origin.y + glyph.offset.y / scale;
        // Dividing by the scale cancels out in the map: a bitmap 9 pixels wide at scale 1.25
        // becomes 7.2 units, which cover 9 pixels again.
        const float x1 = x0 + glyph.size.x / scale;
        const float y1 = y0 + glyph.size.y / scale;
        const Vector2 corners[4] = {map({x0, y0}), map({x0, y1}), map({x1, y1}), map({x1, y0})};
        const Rect& uv = glyph.uv;  // the atlas holds the bitmap's top row first
        // v is swapped against the corners, so the quad's bottom edge takes YMax. Sprites need no
        // swap because their textures start with the bottom row.
        const Vector2 uvs[4] = {
            {uv.XMin(), uv.YMax()}, {uv.XMin(), uv.YMin()}, {uv.XMax(), uv.YMin()}, {uv.XMax(), uv.YMax()}};
        AddQuad(corners, uvs, color, fontTexture_, clip, out);
    }
}

}  // namespace engine
