/*
 * Draws one frame of the scene with OpenGL into an offscreen image or the window, and reads it
 * back as pixels or a PNG. Draw clears to the sky colour, then, if there is a main camera,
 * refreshes the component lists and draws opaque meshes, particles, ribbons and transparent meshes
 * in that order; the UI comes last. Each stage leans on the depth, blend and cull state Draw set
 * before it, so reordering them changes the picture. Meshes go from the cache through ranges and
 * runs, while particle quads, ribbons and UI are gathered in scratch_ and sent by DrawBatches.
 * Shader programs are built on first use from a set of feature bits. Init has to succeed before
 * any drawing, and every call needs the GL context to be current.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderSettings.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/RibbonBuilder.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawer.h"
#include "engine/ui/Text.h"

namespace engine
{

namespace
{

// Sections: shaders; setup and targets; meshes; particles; ribbons; UI; read-back.

constexpr size_t kInstanceFloats = 20;  // per instance: the model matrix, then the colour

// Lighting and fog are worked out per vertex: the software rasteriser pays per fragment and per
// interpolated value, and one directional light on these meshes looks the same either way. Every program
// is built with only the parts its draws use (the defines below): the rasteriser runs each line of a
// shader for every vertex and fragment, a branch on a uniform included, and sets up every value passed
// on for every triangle.
const char* kFogFunction = R"(
#ifdef FOG
uniform vec2 uFogRange;
uniform vec3 uEye;
float FogFactor(vec3 world)
{
    return clamp((uFogRange.y - distance(world, uEye)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
#endif
)";

// Meshes; with INSTANCED, mesh particles whose model matrix and colour come per instance (locations 4-8).
// LIT: the sun and the ambient light; SPLAT: vertex colours weigh the material's splat colours;
// TEXTURED: the material's texture; FOG: linear fog by distance from the eye.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef LIT
layout(location = 1) in vec3 aNormal;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
layout(location = 2) in vec4 aColor;
#ifdef TEXTURED
layout(location = 3) in vec2 aUv;
out vec2 vUv;
#endif
#ifdef INSTANCED
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
#else
uniform mat4 uModel;
#endif
#ifdef SPLAT
uniform vec3 uSplatColors[5];
#endif
uniform mat4 uViewProjection;
uniform vec4 uTint;
out vec4 vColor;
#ifdef FOG
out float vFog;
#endif
void main()
{
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 color = aColor * uTint * aInstanceColor;
#else
    mat4 model = uModel;
#ifdef SPLAT
    float plain = max(0.0, 1.0 - aColor.r - aColor.g - aColor.b - aColor.a);
    vec3 mixed = plain * uSplatColors[0] + aColor.r * uSplatColors[1] + aColor.g * uSplatColors[2] +
                 aColor.b * uSplatColors[3] + aColor.a * uSplatColors[4];
    vec4 color = vec4(mixed * uTint.rgb, uTint.a);
#else
    vec4 color = aColor * uTint;
#endif
#endif
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef LIT
    vec3 n = mat3(model) * aNormal;
    n = dot(n, n) > 1e-12 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    color.rgb *= uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
#endif
    vColor = color;
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef FOG
    vFog = FogFactor(world.xyz);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Everything built per frame: particles, ribbons and the UI; TEXTURED for batches with a texture.
const char* kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
#ifdef FOG
out float vFog;
#endif
void main()
{
    vColor = aColor;
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef FOG
    vFog = FogFactor(aPosition);
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shared by the mesh and the colour programs, so both vertex shaders must pass on vColor, vUv and
// vFog under these names. vFog is the share of the surface's own colour that stays: 1 leaves it as
// it is, 0.25 shows three quarters fog colour. Fog leaves alpha alone, so a see-through surface
// stays as see-through in the distance.
const char* kFragment = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 color = vColor * texture(uTexture, vUv);
#else
    vec4 color = vColor;
#endif
#ifdef FOG
    fragColor = vec4(mix(uFogColor, color.rgb, vFog), color.a);
#else
    fragColor = color;
#endif
}
)";

// What a program does beyond vertex colour (the defines above), as bits; a set of them indexes the mesh
// programs.
enum Feature : unsigned
{
    kInstanced = 1,
    kTextured = 2,
    kLit = 4,
    // Not to be combined with kInstanced: the mesh shader mixes splat colours only in its branch
    // without instancing, and MeshFeatures keeps the two apart.
    kSplat = 8,
    kFog = 16,
};

// Puts a shader's source together in the order GLSL needs: the version line first, then the
// defines, then the fog function, which is itself guarded by FOG, then the body. Features 18, for
// example, are 2 + 16 and so define TEXTURED and FOG.
std::string WithDefines(const char* body, unsigned features, bool withFogFunction)
{
    std::string source = "#version 330 core\n";
    static constexpr std::pair<unsigned, const char*> kDefines[] = {
        {kInstanced, "INSTANCED"}, {kTextured, "TEXTURED"}, {kLit, "LIT"}, {kSplat, "SPLAT"}, {kFog, "FOG"}};
    for (const auto& [bit, name] : kDefines)
        if (features & bit)
            source += std::string("#define ") + name + "\n";
    if (withFogFunction)
        source += kFogFunction;
    return source + body;
}

// Like the helpers below, this writes to whichever program is in use, so the program passed in
// must already be current. GL_FALSE means no transposing: the 16 floats are taken column by
// column, the same layout the instance attributes rely on.
void SetMatrix(GlProgram& program, const char* name, const Matrix4x4& m)
{
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, m.m);
}

void SetColor(GlProgram& program, const char* name, const Color& c)
{
    glUniform4f(program.Uniform(name), c.r, c.g, c.b, c.a);
}

void SetVector(GlProgram& program, const char* name, const Vector3& v)
{
    glUniform3f(program.Uniform(name), v.x, v.y, v.z);
}

// Programs without fog have none of these uniforms.
void SetFog(GlProgram& program, const Vector3& eye)
{
    const Color fog = RenderSettings::FogColor();
    glUniform3f(program.Uniform("uFogColor"), fog.r, fog.g, fog.b);
    // The shader turns this range into a factor per vertex. With a range of 50 to 250, a vertex at
    // distance 100 gets (250 - 100) / 200 = 0.75, a quarter fogged; nearer than 50 is clamped to 1
    // and beyond 250 to 0.
    glUniform2f(program.Uniform("uFogRange"), RenderSettings::FogStartDistance(),
                RenderSettings::FogEndDistance());
    SetVector(program, "uEye", eye);
}

}  // namespace

// ---- setup and targets ----

Renderer::Renderer() = default;

// Hands out only a renderer that is fully set up. When Init fails, the half-made one is destroyed
// here and the caller gets null, with the reason left in error.
std::unique_ptr<Renderer> Renderer::Create(std::string& error)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Init(error))
        return nullptr;
    return renderer;
}

// Only the GL version and the trial shader builds can make this fail. A missing font is logged and
// the renderer goes on without texts, so font_ may be null everywhere else.
bool Renderer::Init(std::string& error)
{
    // The version is held as ten times the major number plus the minor one: 3.2 is 32, is refused,
    // and is split again by / 10 and % 10 for the message.
    if (GlVersion() < 33)
    {
        error = "OpenGL 3.3 is needed; the context offers " + std::to_string(GlVersion() / 10) + "." +
                std::to_string(GlVersion() % 10);
        return false;
    }
    // Every line of the shaders compiles in these three; they are let go again, as a linked program holds
    // over half a megabyte in a software driver and most scenes draw other sets. The sets drawn are built
    // when first drawn.
    for (const auto& [body, features] :
         {std::pair{kColorVertex, unsigned{kTextured | kFog}},
          std::pair{kMeshVertex, unsigned{kTextured | kLit | kSplat | kFog}},
          std::pair{kMeshVertex, unsigned{kInstanced | kTextured | kLit | kFog}}})
        if (GlProgram check; !check.Build(WithDefines(body, features, true).c_str(),
                                          WithDefines(kFragment, features, false).c_str(), error))
            return false;
    meshes_ = std::make_unique<MeshCache>();
    textures_ = std::make_unique<TextureCache>();

    std::string fontError;
    font_ = Font::Load(Font::kDefaultPath, fontError);
    if (font_)
    {
        // The measurer is a plain pointer into font_, which is why the destructor takes it back
        // before the font goes.
        Text::SetMeasurer(font_.get());
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // One coverage byte per texel, read as white with that alpha: a quarter of a colour atlas.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasWidth, Font::kAtlasHeight, 0, GL_RED,
                     GL_UNSIGNED_BYTE, nullptr);
        // The fragment shader multiplies the vertex colour by the texel, so a coverage of 128
        // reads as (1, 1, 1, 0.5) and gives the text colour at about half its alpha.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // The default minifying filter expects mipmaps. This texture has none, and would count as
        // incomplete and not be sampled properly without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping stops the linear filter from mixing in texels of the opposite edge for glyphs
        // at the border of the atlas.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        UploadFontAtlas();  // emptied: the storage above starts undefined
    }
    else
        Log::Warning("Renderer: " + fontError + "; texts are not drawn");

    // One vertex buffer per pass, so a pass never waits for the rasteriser to finish reading another's.
    for (Stream& stream : streams_)
    {
        glGenVertexArrays(1, &stream.vao);
        glBindVertexArray(stream.vao);
        glGenBuffers(1, &stream.vbo);
        // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so
        // the buffer has to be bound first. DrawBatches can then give the same buffer new storage
        // without describing the attributes again.
        glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(RenderVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(RenderVertex, x)));
        glEnableVertexAttribArray(1);
        // Colours are stored as bytes, and GL_TRUE scales them from 0 to 255 down to 0 to 1. The
        // locations 0, 1 and 2 are those of kColorVertex; the mesh shader numbers colour and
        // texture coordinates differently.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(RenderVertex, r)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(RenderVertex, u)));
    }
    // Unbound so that later attribute calls do not change the last stream's vertex array by
    // accident.
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &meshInstanceVbo_);

    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// Needs the GL context still current. Names that are still zero, such as the framebuffer of a
// renderer that drew only to the window, are ignored by the delete calls.
Renderer::~Renderer()
{
    // The measurer is taken back only if it is still this renderer's font; one that was set since
    // then stays in place.
    if (font_ && &Text::Measurer() == font_.get())
        Text::SetMeasurer(nullptr);
    glDeleteTextures(1, &fontTexture_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    for (Stream& stream : streams_)
    {
        glDeleteVertexArrays(1, &stream.vao);
        glDeleteBuffers(1, &stream.vbo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &meshInstanceVbo_);
    if (partFence_)
        glDeleteSync(partFence_);
}

// Makes the offscreen image on first use and gives it new storage when the size changes; with the
// same size it returns at once. The GL names are kept across sizes and only the storage behind
// them is replaced, which loses the old picture.
void Renderer::EnsureTarget(int width, int height)
{
    if (framebuffer_ != 0 && width == width_ && height == height_)
        return;
    if (framebuffer_ == 0)
    {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth and stencil share one buffer in this format, so it is attached at the combined
    // depth-stencil point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the {0} x {1} offscreen image is incomplete", width, height);
    // The size is noted even when the check above failed, so the error is logged once per size and
    // not every frame.
    width_ = width;
    height_ = height;
}

// Brings the texture up to date with the glyphs the font has drawn since the last call. It has to
// run after the UI was built, which is what asks for glyphs, and before the UI is drawn with them.
void Renderer::UploadFontAtlas()
{
    bool clear = false;
    std::vector<Font::AtlasPatch> patches;
    if (!font_ || !font_->TakeAtlasChanges(clear, patches))
        return;
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Patches are packed without gaps between rows. With GL's default alignment of 4, a patch 5
    // texels wide would be read as 8 bytes per row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Clearing comes before the patches: they hold glyphs placed in the emptied atlas, and
    // clearing afterwards would wipe them.
    if (clear)
    {
        // The texture is the atlas's only copy: it is emptied a band at a time from a small zero block.
        constexpr int kBandRows = 64;
        const std::vector<uint8_t> zeros(static_cast<size_t>(Font::kAtlasWidth) * kBandRows, 0);
        // The last band is cut to what is left, so an atlas 100 rows high would take bands of 64
        // and 36. No band reaches past the texture or past the zero block.
        for (int y = 0; y < Font::kAtlasHeight; y += kBandRows)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, Font::kAtlasWidth,
                            std::min(kBandRows, Font::kAtlasHeight - y), GL_RED, GL_UNSIGNED_BYTE,
                            zeros.data());
    }
    for (const Font::AtlasPatch& patch : patches)
        glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.width, patch.height, GL_RED,
                        GL_UNSIGNED_BYTE, patch.pixels.data());
}

// Draws the frame and remembers its size for RedrawForReading.
void Renderer::Render(int width, int height)
{
    // A minimised window can report a size of 0, which would divide by zero in the aspect ratio;
    // such a frame is drawn as one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    shownWidth_ = width;
    shownHeight_ = height;
    Draw(width, height, drawToWindow_);
}

// Sets every piece of GL state it depends on itself, as the calls before it may have left anything
// behind. It also serves RedrawForReading, so it must be able to draw the same frame twice.
void Renderer::Draw(int width, int height, bool toWindow)
{
    if (!toWindow)
        EnsureTarget(width, height);
    // flushedAt_ is a mark on the stats' triangle count, so the two start from zero together; an
    // old mark would hold back the flushes of the new frame.
    stats_ = Stats{};
    flushedAt_ = 0;
    if (partFence_)
    {
        glDeleteSync(partFence_);  // the last frame was shown whole
        partFence_ = nullptr;
    }
    meshes_->Sweep();
    // The cache keeps a running total, and the difference at the end of the frame gives this
    // frame's uploads.
    const int uploadsBefore = meshes_->Uploads();

    glBindFramebuffer(GL_FRAMEBUFFER, toWindow ? 0 : framebuffer_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle and the write masks, so these are reset first; otherwise
    // leftovers of an earlier pass would keep parts of the old picture or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color sky = RenderSettings::SkyColor();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Keeps the image opaque: blending changes colour, never the destination's alpha of 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // Without a main camera the frame is just the sky colour with the UI over it.
    if (Camera* camera = Camera::Main())
    {
        GatherDrawables();
        const Transform& t = camera->GetTransform();
        View view;
        const Matrix4x4 projection = Matrix4x4::Perspective(
            camera->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
            camera->nearClipPlane, camera->farClipPlane);
        // Matrices apply from right to left: a world point goes to camera space first and is then
        // projected.
        view.viewProjection = projection * camera->WorldToCameraMatrix();
        view.eye = t.Position();
        view.right = t.Right();
        view.up = t.Up();
        view.fog = RenderSettings::Fog();
        // How many pixels one world unit covers at distance 1; dividing by a distance gives its
        // size there. With a height of 1080 and a field of view of 60 degrees it is 540 /
        // tan(30°), about 935, so a unit 10 away covers about 94 pixels.
        view.pixelsPerUnit =
            0.5f * static_cast<float>(height) / std::tan(0.5f * camera->fieldOfView * Mathf::kDeg2Rad);

        // Opaque meshes go first and write depth, so that everything blended later is hidden where
        // a solid surface stands in front.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // the world's front faces wind clockwise as the viewer sees them
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        DrawMeshes(view, false);

        glEnable(GL_BLEND);
        // Blended things are still tested against the opaque depth but write none of their own, or
        // a nearly clear quad would hide whatever is drawn behind it afterwards.
        glDepthMask(GL_FALSE);
        // Particle quads and ribbons are flat and have no back to leave out, so both sides are
        // drawn. Transparent meshes get culling back below.
        glDisable(GL_CULL_FACE);
        DrawParticles(view);
        DrawRibbons(view);
        glEnable(GL_CULL_FACE);
        DrawMeshes(view, true);
        glDepthMask(GL_TRUE);
    }

    // The UI is laid over the picture in the order of its list, whatever depth the scene left.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawUi(width, height);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats_.meshUploads = meshes_->Uploads() - uploadsBefore;
    // Allows the read-back methods and PresentToWindow to work; before the first frame they do
    // nothing.
    rendered_ = true;
}

// ---- meshes ----

void Renderer::GatherDrawables()
{
    // Inactive objects are gathered too, so the lists hold until objects or components come or go: a
    // frame that changed neither (most of them) walks no scene. Every pass skips what is not active and
    // enabled, and the active ones keep the order of the walk.
    if (gatheredVersion_ == GameObject::TreeVersion())
        return;
    gatheredVersion_ = GameObject::TreeVersion();
    // The lists hold plain pointers. Anything that adds or destroys a component has to change
    // TreeVersion, or the passes would follow a pointer to a component that is gone.
    meshRenderers_.clear();
    particleSystems_.clear();
    lines_.clear();
    trails_.clear();
    for (Component* component : GameObject::FindAll<Component>(true))
        if (auto* mesh = ComponentCast<MeshRenderer>(component))
            meshRenderers_.push_back(mesh);
        else if (auto* particles = ComponentCast<ParticleSystem>(component))
            particleSystems_.push_back(particles);
        else if (auto* line = ComponentCast<LineRenderer>(component))
            lines_.push_back(line);
        else if (auto* trail = ComponentCast<TrailRenderer>(component))
            trails_.push_back(trail);
}

// Picks the coarsest level whose error and whose row and column spans all stay within their pixel
// limits; null means the chunk is drawn in full detail. The eye, the bounds and the error must be
// in the same space, which for DrawMeshes is the mesh's own.
const MeshLevel* Renderer::CoarseLevel(const MeshChunk& chunk, const Vector3& eye, float pixelsPerUnit)
{
    if (chunk.levels.empty())
        return nullptr;
    // Clamping the eye to the box gives the box's nearest point: for x from 0 to 10, an eye at 15
    // gives 10 and an eye at 4 gives 4. An eye inside the box is its own nearest point, so the
    // distance is 0 and full detail is kept, which also avoids the division below.
    const Vector3 nearest = Vector3::Max(chunk.bounds.Min(), Vector3::Min(chunk.bounds.Max(), eye));
    const float distance = (nearest - eye).Magnitude();
    if (distance <= 0.0f)
        return nullptr;
    // A span across the line of sight looks longest; along it, shortest. The line of sight is asked towards
    // the nearest point, the centre and every corner, each at the nearest distance: a wide chunk seen from
    // its middle shows its sides at a steeper angle than its centre.
    std::array<Vector3, 10> towards;
    towards[0] = (nearest - eye) / distance;
    towards[1] = (chunk.bounds.center - eye).Normalized();
    const Vector3 min = chunk.bounds.Min();
    const Vector3 max = chunk.bounds.Max();
    // The three bits of k choose the corner: k = 5 has bits 1 and 4 set and so takes max.x, min.y
    // and max.z.
    for (size_t k = 0; k < 8; ++k)
        towards[2 + k] =
            (Vector3(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z) - eye).Normalized();
    // The cross product with a unit direction is the part of the span that lies across the line of
    // sight. A span of 2 seen side on at distance 100 with 900 pixels per unit looks 2 * 900 / 100
    // = 18 pixels long; seen at 30 degrees to the line of sight it looks 9.
    auto looks = [&](const Vector3& span)
    {
        float most = 0.0f;
        for (const Vector3& direction : towards)
            most = std::max(most, Vector3::Cross(span, direction).Magnitude());
        return most * pixelsPerUnit / distance;
    };
    // Runs from the last level to the first, so the levels must be stored from fine to coarse for
    // the first match to be the coarsest. The error test is error * pixelsPerUnit / distance
    // against the limit, multiplied out, and spares the costlier span checks when it fails.
    for (auto level = chunk.levels.rbegin(); level != chunk.levels.rend(); ++level)
        if (level->error * pixelsPerUnit <= kMaxLevelPixels * distance &&
            looks(level->rowSpan) <= kMaxSpanPixels && looks(level->columnSpan) <= kMaxSpanPixels)
            return &*level;
    return nullptr;
}

// Works out which program a draw needs from its material, the way it is drawn and the view's fog.
unsigned Renderer::MeshFeatures(const Material* material, bool instanced, const View& view)
{
    // A draw without a material uses the first shader in the list. SetMaterial makes the same
    // choice, and the two must agree or the uniforms set would not fit the program.
    const std::shared_ptr<const Shader> shader = material ? material->GetShader() : Shader::All().front();
    unsigned features = instanced ? kInstanced : 0u;
    if (material && !material->texture.empty())
        features |= kTextured;
    if (shader->GetLighting() == Shader::Lighting::Lit)
        features |= kLit;
    if (!instanced && shader->Splat())  // instances bring their own colour
        features |= kSplat;
    if (view.fog)
        features |= kFog;
    return features;
}

// A slot is unbuilt, built or failed. A failed build is remembered, so it is tried and logged once
// instead of at every draw, and callers get null and must leave the draw out.
GlProgram* Renderer::BuiltProgram(ProgramSlot& slot, const char* vertexBody, unsigned features,
                                  const char* kind)
{
    if (!slot.program && !slot.failed)
    {
        std::string error;
        auto program = std::make_unique<GlProgram>();
        // Only the vertex shader gets the fog function, as it alone calls it; the fragment shader
        // just mixes with the factor passed on.
        if (program->Build(WithDefines(vertexBody, features, true).c_str(),
                           WithDefines(kFragment, features, false).c_str(), error))
            slot.program = std::move(program);
        else
        {
            slot.failed = true;
            Log::Error(
                "Renderer: the {0} shader with features {1} does not build; its draws are left out: {2}",
                kind, features, error);
        }
    }
    return slot.program.get();
}

// The five feature bits make sets from 0 to 31, so meshPrograms_ needs a slot for each of these. A
// textured, lit mesh uses slot 2 + 4 = 6.
GlProgram* Renderer::MeshProgram(unsigned features)
{
    return BuiltProgram(meshPrograms_[features], kMeshVertex, features, "mesh");
}

// Makes the program current and sets what is the same for every draw of the view. Values stay with
// a program, so this is needed at each change of program and not for each mesh. Uniforms a program
// was built without are set all the same, relying on GL to ignore location -1.
void Renderer::UseMeshProgram(GlProgram& program, const View& view)
{
    program.Use();
    SetMatrix(program, "uViewProjection", view.viewProjection);
    SetVector(program, "uSunDirection", RenderSettings::SunDirection());
    const Color sun = RenderSettings::SunColor();
    const Color ambient = RenderSettings::AmbientLight();
    glUniform3f(program.Uniform("uSunColor"), sun.r, sun.g, sun.b);
    glUniform3f(program.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    // The sampler reads texture unit 0, the unit SetMaterial binds its texture to.
    glUniform1i(program.Uniform("uTexture"), 0);
    if (view.fog)
        SetFog(program, view.eye);
}

// Sets what depends on the material: the tint, the splat colours and the texture. The program must
// be in use already. A null material gives a white tint, which leaves the vertex colours as they
// are.
void Renderer::SetMaterial(GlProgram& program, const Material* material)
{
    const std::shared_ptr<const Shader> shader = material ? material->GetShader() : Shader::All().front();
    SetColor(program, "uTint", material ? material->color : Color::White());
    if (shader->Splat())
    {
        // Plain road, then road materials 1 to 4: asphalt, mud, water, grass, sand.
        static const float kSplatColors[15] = {0.36f, 0.36f, 0.39f, 0.42f, 0.29f, 0.17f, 0.22f, 0.45f,
                                               0.75f, 0.30f, 0.58f, 0.25f, 0.85f, 0.76f, 0.52f};
        float colors[15];
        std::copy(std::begin(kSplatColors), std::end(kSplatColors), std::begin(colors));
        // The shader weighs five colours, so a material's own ones count only when there are at
        // least five; with fewer, the whole default set stays.
        if (material && material->splatColors.size() >= 5)
            for (int k = 0; k < 5; ++k)
            {
                const Color& c = material->splatColors[static_cast<size_t>(k)];
                colors[3 * k] = c.r;
                colors[3 * k + 1] = c.g;
                colors[3 * k + 2] = c.b;
            }
        // The vertex colour's channels weigh colours 1 to 4, and what is missing to 1 weighs
        // colour 0. A vertex colour of (0.25, 0, 0, 0.25) gives half colour 0 and a quarter each
        // of colours 1 and 4.
        glUniform3fv(program.Uniform("uSplatColors"), 5, colors);
    }
    glActiveTexture(GL_TEXTURE0);
    const TextureCache::Entry& texture =
        material && !material->texture.empty() ? textures_->FromFile(material->texture) : textures_->White();
    glBindTexture(GL_TEXTURE_2D, texture.id);
}

// Runs twice a frame, once for opaque and once for transparent meshes. It collects the visible
// meshes as items, sorts them, joins equal neighbours into runs, uploads the matrices of those
// runs in one go and then draws run by run.
void Renderer::DrawMeshes(const View& view, bool transparent)
{
    struct Item
    {
        // Kept while further meshes are fetched from the cache, so an entry must stay at its
        // address until the pass is over.
        const MeshCache::Entry* mesh;
        const Material* material;
        Matrix4x4 model;
        float distance;
        // An index and not a pointer, because ranges_ grows while items are collected and may move
        // in memory.
        size_t firstRange;  // into ranges_
        size_t rangeCount;
    };
    std::vector<Item> items;
    ranges_.clear();
    for (MeshRenderer* renderer : meshRenderers_)
    {
        if (!renderer->IsActiveAndEnabled())
            continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter)
            continue;
        const Material* material = renderer->GetMaterial().get();
        // A mesh without a material counts as opaque.
        const bool isTransparent = material && material->GetShader()->Transparent();
        if (isTransparent != transparent)
            continue;
        const MeshPtr& shared = filter->SharedMesh();
        if (!shared)
            continue;
        const Transform& t = renderer->GetTransform();
        const Matrix4x4& model = t.LocalToWorldMatrix();
        // With the model matrix included, the frustum test can take bounds in the mesh's own
        // space, and one product serves the mesh and all its chunks.
        const Matrix4x4 modelViewProjection = view.viewProjection * model;
        // Bounds the mesh keeps itself let an unseen mesh stay off the GPU; the cache's own bounds catch
        // meshes that never computed theirs.
        if (Frustum::Outside(shared->GetBounds(), modelViewProjection))
        {
            ++stats_.culled;
            continue;
        }
        // Triangle order decides how overlapping transparent triangles blend: only opaque meshes split.
        const MeshCache::Entry* mesh =
            meshes_->Get(shared, !transparent, material && !material->texture.empty());
        if (!mesh)
            continue;
        if (Frustum::Outside(mesh->bounds, modelViewProjection))
        {
            ++stats_.culled;
            continue;
        }
        const size_t firstRange = ranges_.size();
        // Distances for choosing coarse levels are taken in the mesh's own space.
        const bool hasLevels = std::any_of(mesh->chunks.begin(), mesh->chunks.end(),
                                           [](const MeshChunk& chunk) { return !chunk.levels.empty(); });
        // The inverse is worked out only when a chunk has levels to choose from. Working in mesh
        // space leaves an even scale out of the question: an error of 0.1 at distance 50 looks the
        // same as 0.2 at 100 once the mesh is scaled by 2.
        const Vector3 eye = hasLevels ? model.Inverse().MultiplyPoint3x4(view.eye) : Vector3::Zero();
        // The only chunk needs no frustum test of its own, as the mesh as a whole has just passed
        // one.
        if (mesh->chunks.size() == 1)
            ranges_.push_back({0, mesh->indexCount, static_cast<GLint>(mesh->chunks.front().baseVertex)});
        else
            for (const MeshChunk& chunk : mesh->chunks)
            {
                if (Frustum::Outside(chunk.bounds, modelViewProjection))
                {
                    ++stats_.culledChunks;
                    continue;
                }
                uint32_t chunkFirst = chunk.first;
                uint32_t chunkCount = chunk.count;
                if (const MeshLevel* level = CoarseLevel(chunk, eye, view.pixelsPerUnit))
                {
                    chunkFirst = level->first;
                    chunkCount = level->count;
                    ++stats_.coarseChunks;
                }
                const auto first = static_cast<GLsizei>(chunkFirst);
                const auto count = static_cast<GLsizei>(chunkCount);
                // Neighbouring chunks that both show go in one draw.
                const auto base = static_cast<GLint>(chunk.baseVertex);
                // Two chunks join when the second's indices start where the last range ends: first
                // 0 with count 300, then first 300 with count 150, become one range of 450. The
                // size check keeps a mesh from joining the range of the item before it, and the
                // base vertex must match because one draw has just one.
                if (ranges_.size() > firstRange && ranges_.back().first + ranges_.back().count == first &&
                    ranges_.back().baseVertex == base)
                    ranges_.back().count += count;
                else
                    ranges_.push_back({first, count, base});
            }
        // The mesh's bounds touched the view but none of its chunks did, so it counts as culled
        // and no empty item is made.
        if (ranges_.size() == firstRange)
        {
            ++stats_.culled;
            continue;
        }
        // Squared distances sort the same way as real ones and save a square root. They are
        // measured to the object's position, not to its nearest surface.
        items.push_back({mesh, material, model, (t.Position() - view.eye).SqrMagnitude(), firstRange,
                         ranges_.size() - firstRange});
    }
    if (items.empty())
        return;
    // Farthest first, so each nearer surface blends over what lies behind it. The stable sort
    // keeps equally distant meshes in the gathered order, which prevents them from swapping
    // between frames.
    if (transparent)
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });

    else
    {
        // Depth decides what shows among opaque meshes, so they go grouped by material, then by mesh
        // (each in the order first met): every change of material or buffers costs the driver a state
        // check per draw.
        std::unordered_map<const void*, size_t> order;
        // Numbers keys in the order they are first met: emplace adds a new key with the current
        // size and returns the existing number for a known one. Materials A, B, A met alone would
        // get 0, 1, 0. Meshes share the map, which only leaves gaps in the numbers, and a null
        // material is a key like any other.
        auto rank = [&order](const void* key)
        {
            return order.emplace(key, order.size()).first->second;
        };
        std::vector<std::pair<size_t, size_t>> keys;
        keys.reserve(items.size());
        for (const Item& item : items)
            keys.emplace_back(rank(item.material), rank(item.mesh));
        std::vector<size_t> byKey(items.size());
        for (size_t i = 0; i < byKey.size(); ++i)
            byKey[i] = i;
        // Indices are sorted in place of the items, so each item with its matrix is copied just
        // once. Items (A, mesh), (B, mesh), (A, mesh) come out as A, A, B, and the first two can
        // then share an instanced draw.
        std::stable_sort(byKey.begin(), byKey.end(),
                         [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        std::vector<Item> sorted;
        sorted.reserve(items.size());
        for (size_t i : byKey)
            sorted.push_back(items[i]);
        items.swap(sorted);
    }

    // Runs of the same whole mesh in the same plain material (no splat) go as one instanced draw.
    auto instanceable = [](const Item& item)
    {
        // One range alone is not enough: it could be the one visible chunk of a larger mesh, and
        // the instanced draw takes all indices. Splat materials stay out because the instanced
        // program has no splat colours.
        return item.rangeCount == 1 && item.mesh->chunks.size() == 1 &&
               !(item.material && item.material->GetShader()->Splat());
    };
    struct Run
    {
        size_t first;  // item
        size_t count;
    };
    std::vector<Run> runs;
    meshInstances_.clear();
    // Each run covers the items from n up to end. Transparent items stay in runs of one, so their
    // back-to-front order is kept.
    for (size_t n = 0; n < items.size();)
    {
        size_t end = n + 1;
        if (!transparent && instanceable(items[n]))
            while (end < items.size() && items[end].mesh == items[n].mesh &&
                   items[end].material == items[n].material && instanceable(items[end]))
                ++end;
        runs.push_back({n, end - n});
        // Only runs of two or more put data in the buffer; a single item gets its matrix as a
        // uniform. The draw loop counts its offset by the same rule.
        if (end - n > 1)
            for (size_t k = n; k < end; ++k)
            {
                meshInstances_.insert(meshInstances_.end(), items[k].model.m, items[k].model.m + 16);
                // White, so that the instance colour the shader multiplies in changes nothing
                // here.
                meshInstances_.insert(meshInstances_.end(), {1.0f, 1.0f, 1.0f, 1.0f});
            }
        n = end;
    }
    // When the instances equal those last sent, the buffer still holds them and a scene at rest
    // sends nothing. The transparent pass makes no instances and so leaves the opaque pass's data
    // in place.
    if (!meshInstances_.empty() && meshInstances_ != sentMeshInstances_)
    {
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshInstances_.size() * sizeof(float)),
                     meshInstances_.data(), GL_DYNAMIC_DRAW);
        sentMeshInstances_ = meshInstances_;
        stats_.streamBytes += static_cast<int64_t>(meshInstances_.size() * sizeof(float));
    }

    GlProgram* program = nullptr;
    const Material* lastMaterial = nullptr;
    size_t instanceOffset = 0;  // floats into meshInstances_
    // Gets the right program and material ready while skipping what is already set. A change of
    // program needs the material again even if it is the same one, as the uniforms belong to the
    // program. It returns false when the program could not be built, and the draw is left out.
    auto use = [&](bool instanced, const Material* material)
    {
        GlProgram* wanted = MeshProgram(MeshFeatures(material, instanced, view));
        if (!wanted)
            return false;
        if (program != wanted)
        {
            UseMeshProgram(*wanted, view);
            program = wanted;
            SetMaterial(*wanted, material);
        }
        else if (material != lastMaterial)
            SetMaterial(*wanted, material);
        lastMaterial = material;
        return true;
    };
    for (const Run& run : runs)
    {
        const Item& item = items[run.first];
        if (run.count > 1)
        {
            if (!use(true, item.material))
            {
                // The skipped run's matrices are in the buffer all the same; without this step,
                // later runs would be drawn with the wrong ones.
                instanceOffset += run.count * kInstanceFloats;
                continue;
            }
            glBindVertexArray(item.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, meshInstanceVbo_);
            const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
            // Four matrix columns and the colour make five attributes of four floats, at locations
            // 4 to 8. If a run of 3 went before, this one starts at float 60, and its second
            // column at (60 + 4) * 4 = byte 256. The divisor of 1 moves on once per instance and
            // not per vertex.
            for (GLuint i = 0; i < 5; ++i)
            {
                glEnableVertexAttribArray(4 + i);
                glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>((instanceOffset + i * 4) * sizeof(float)));
                glVertexAttribDivisor(4 + i, 1);
            }
            glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, item.mesh->indexType, nullptr,
                                    static_cast<GLsizei>(run.count));
            // These settings live in the mesh's vertex array, which plain draws of the same mesh
            // use too. Left on, they would keep reading the instance buffer there.
            for (GLuint i = 0; i < 5; ++i)
            {
                glVertexAttribDivisor(4 + i, 0);
                glDisableVertexAttribArray(4 + i);
            }
            instanceOffset += run.count * kInstanceFloats;
            ++stats_.drawCalls;
            stats_.triangles +=
                static_cast<int64_t>(item.mesh->indexCount / 3) * static_cast<int64_t>(run.count);
            FlushIfDue();
            continue;
        }
        if (!use(false, item.material))
            continue;
        SetMatrix(*program, "uModel", item.model);
        glBindVertexArray(item.mesh->vao);
        for (size_t i = item.firstRange; i < item.firstRange + item.rangeCount; ++i)
        {
            const IndexRange& range = ranges_[i];
            // GL wants the start in bytes: index 300 with 2-byte indices is byte 600.
            void* offset = reinterpret_cast<void*>(static_cast<size_t>(range.first) * item.mesh->indexSize);
            // GL adds the base vertex to each index it reads, so small index types can reach
            // vertices beyond their own range.
            if (range.baseVertex != 0)
                glDrawElementsBaseVertex(GL_TRIANGLES, range.count, item.mesh->indexType, offset,
                                         range.baseVertex);
            else
                glDrawElements(GL_TRIANGLES, range.count, item.mesh->indexType, offset);
            ++stats_.drawCalls;
            stats_.triangles += range.count / 3;
            FlushIfDue();
        }
    }
}

// Hands the driver the work in parts once enough triangles have gathered. With a limit of 1000,
// draws of 600 and 500 triangles flush after the second, at 1100, and the next part counts from
// there. A draw is not split, so a part can exceed the limit; a limit of 0 or less turns this off.
void Renderer::FlushIfDue()
{
    if (trianglesPerFlush_ <= 0 || stats_.triangles - flushedAt_ <= trianglesPerFlush_)
        return;
    if (waitForParts_)
    {
        // The part before is drawn by now or waited for; this one is drawn while the next is sent.
        if (partFence_)
        {
            // The wait has an upper limit, and drawing goes on whether or not the part was
            // finished by then.
            glClientWaitSync(partFence_, GL_SYNC_FLUSH_COMMANDS_BIT, kPartWaitNanoseconds);
            glDeleteSync(partFence_);
        }
        // Placed behind all commands sent so far, so it signals when this part is drawn. The next
        // call waits for it, which keeps at most one finished part queued ahead of the one being
        // sent.
        partFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    glFlush();
    flushedAt_ = stats_.triangles;
}

// ---- particles ----

void Renderer::DrawParticleMeshes(const View& view, ParticleSystem& system)
{
    // Asked for unsplit, as one instanced draw covers all of the mesh's indices for every
    // particle.
    const MeshCache::Entry* mesh =
        meshes_->Get(system.mesh, false, system.material && !system.material->texture.empty());
    const std::vector<Particle>& particles = system.Particles();
    if (!mesh || particles.empty())
        return;
    // Local particles are stored relative to the system and move along with it; the others are
    // already in world space and stay behind when it moves.
    const bool local = system.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Matrix4x4 toWorld = local ? system.GetTransform().LocalToWorldMatrix() : Matrix4x4::Identity();
    instances_.clear();
    instances_.reserve(particles.size() * kInstanceFloats);
    for (const Particle& p : particles)
    {
        // Each particle is scaled, turned and placed first, and then carried over by the system's
        // own matrix.
        const Matrix4x4 model =
            toWorld * Matrix4x4::TRS(p.position, Quaternion::Euler(p.rotation), Vector3::One() * p.startSize);
        instances_.insert(instances_.end(), model.m, model.m + 16);
        instances_.insert(instances_.end(), {p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a});
    }
    GlProgram* program = MeshProgram(MeshFeatures(system.material.get(), true, view));
    if (!program)
        return;
    UseMeshProgram(*program, view);
    SetMaterial(*program, system.material.get());

    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // All particle systems share this buffer within a frame. Asking for new storage each time lets
    // the driver keep the old contents for draws still under way without making this call wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (GLuint i = 0; i < 5; ++i)
    {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(i * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + i, 1);
    }
    // The particle pass runs with culling and depth writes off. Mesh particles are solid, so both
    // are turned on for this draw and off again afterwards, as the quads and ribbons that follow
    // rely on that.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr,
                            static_cast<GLsizei>(particles.size()));
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (GLuint i = 0; i < 5; ++i)
    {
        glVertexAttribDivisor(4 + i, 0);
        glDisableVertexAttribArray(4 + i);
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(mesh->indexCount / 3) * static_cast<int64_t>(particles.size());
}

// Builds a quad facing the viewer for each particle and collects the quads of all systems into one
// list, which is drawn at the end.
void Renderer::DrawParticles(const View& view)
{
    scratch_.Clear();
    std::vector<RenderVertex>& quad = quads_;
    for (ParticleSystem* system : particleSystems_)
    {
        if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0)
            continue;
        stats_.particles += system->ParticleCount();
        if (system->mesh)
        {
            // Drawn at once, while quads wait for the end of the pass. Mesh particles have
            // therefore written their depth by then and can hide quads behind them.
            DrawParticleMeshes(view, *system);
            continue;
        }
        const Material* material = system->material.get();
        const Color tint = material ? material->color : Color::White();
        // Without a texture of its own a system takes the cache's spot texture, so quads are drawn
        // textured in either case.
        const GLuint texture = material && !material->texture.empty()
                                   ? textures_->FromFile(material->texture).id
                                   : textures_->ParticleSpot().id;
        const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Transform& transform = system->GetTransform();
        quad.clear();
        // The list is drawn without indices, so each quad takes two full triangles, that is six
        // vertices.
        quad.reserve(system->Particles().size() * 6);
        for (const Particle& p : system->Particles())
        {
            const Vector3 center = local ? transform.TransformPoint(p.position) : p.position;
            const float half = p.startSize * 0.5f;
            const float angle = -p.rotation.z * Mathf::kDeg2Rad;  // a positive roll turns the quad clockwise
            const float c = std::cos(angle) * half;
            const float s = std::sin(angle) * half;
            // The view's axes, turned by the roll and scaled to half the size. For a size of 2 and
            // a roll of 90 degrees, c is 0 and s is -1, so up becomes the view's right: the top of
            // the picture points to the right.
            const Vector3 right = view.right * c + view.up * s;
            const Vector3 up = view.up * c - view.right * s;
            const Color32 color(p.startColor * tint);
            const RenderVertex a(center - right - up, color, {0, 0});
            const RenderVertex b(center - right + up, color, {0, 1});
            const RenderVertex d(center + right + up, color, {1, 1});
            const RenderVertex e(center + right - up, color, {1, 0});
            quad.insert(quad.end(), {a, b, d, a, d, e});
        }
        scratch_.Add(texture, nullptr, quad);
    }
    DrawBatches(Pass::Particles, scratch_, view.viewProjection, &view);
}

// ---- ribbons ----

void Renderer::DrawRibbons(const View& view)
{
    scratch_.Clear();
    std::vector<RibbonBuilder::Point> points;
    std::vector<RenderVertex> triangles;
    // Texture 0 stands for none and sends the batch to the plain-colour program in DrawBatches.
    auto textureOf = [&](const Material* material)
    {
        return material && !material->texture.empty() ? textures_->FromFile(material->texture).id : 0u;
    };
    for (LineRenderer* line : lines_)
    {
        // A line needs two points to have a direction, and a single one would make the divisor
        // below zero.
        if (!line->IsActiveAndEnabled() || line->PositionCount() < 2)
            continue;
        const std::vector<Vector3> world = line->WorldPositions();
        const Color tint = line->material ? line->material->color : Color::White();
        points.clear();
        const float last = static_cast<float>(world.size() - 1);
        for (size_t i = 0; i < world.size(); ++i)
        {
            // Runs from 0 at the first point to 1 at the last by counting points, not length: five
            // points get 0, 0.25, 0.5, 0.75 and 1, however far apart they are.
            const float u = static_cast<float>(i) / last;
            points.push_back({world[i], Mathf::Lerp(line->startWidth, line->endWidth, u),
                              Color::Lerp(line->startColor, line->endColor, u) * tint});
        }
        triangles.clear();
        RibbonBuilder::Build(points, view.eye, triangles);
        scratch_.Add(textureOf(line->material.get()), nullptr, triangles);
    }
    for (TrailRenderer* trail : trails_)
    {
        // One recorded point is let through here, unlike for lines, since a trail that is emitting
        // adds its current position as a second one.
        if (!trail->IsActiveAndEnabled() || trail->PositionCount() == 0)
            continue;
        const Color tint = trail->material ? trail->material->color : Color::White();
        const int n = trail->PositionCount();
        points.clear();
        // Newest first: the head takes the start width and colour.
        auto add = [&](const Vector3& p, float age, int indexFromHead, int count)
        {
            // Age sets how far a point has faded: with a time of 2, an age of 0.5 gives 0.25. A
            // time of zero would divide by zero, so the place in the trail is used then, and a
            // lone point counts as the head.
            float u = trail->time > 0.0f
                          ? age / trail->time
                          : (count > 1 ? static_cast<float>(indexFromHead) / (count - 1) : 0.0f);
            // A point older than the trail's time is held at the end width and colour.
            u = Mathf::Clamp01(u);
            points.push_back({p, Mathf::Lerp(trail->startWidth, trail->endWidth, u),
                              Color::Lerp(trail->startColor, trail->endColor, u) * tint});
        };
        const bool head = trail->emitting;
        const int count = n + (head ? 1 : 0);
        int index = 0;
        // The object has usually moved on since the last recorded point; adding its current
        // position at age 0 keeps the ribbon attached to it.
        if (head)
            add(trail->GetTransform().Position(), 0.0f, index++, count);
        for (int i = n - 1; i >= 0; --i)
            add(trail->GetPosition(i), trail->PointAge(i), index++, count);
        triangles.clear();
        RibbonBuilder::Build(points, view.eye, triangles);
        scratch_.Add(textureOf(trail->material.get()), nullptr, triangles);
    }
    DrawBatches(Pass::Ribbons, scratch_, view.viewProjection, &view);
}

// ---- UI ----

void Renderer::DrawUi(int width, int height)
{
    scratch_.Clear();
    // Building the UI can fill the atlas and make the font empty it. A changed generation
    // afterwards shows that this happened, and the list is then built again.
    const uint64_t generation = font_ ? font_->AtlasGeneration() : 0;
    UiDrawer(*textures_, font_.get(), fontTexture_).Build(scratch_);
    if (font_ && font_->AtlasGeneration() != generation)
    {
        scratch_.Clear();  // the atlas was emptied half way: glyphs placed before that moved
        UiDrawer(*textures_, font_.get(), fontTexture_).Build(scratch_);
    }
    // After the last build, so the new glyphs are known, and before the batches that sample them.
    UploadFontAtlas();
    // One unit is one pixel with the origin at the bottom left, the same coordinates glScissor
    // uses, so clip rectangles need no conversion.
    const Matrix4x4 ortho =
        Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    stats_.uiTriangles = static_cast<int>(scratch_.Vertices().size() / 3);
    DrawBatches(Pass::Ui, scratch_, ortho, nullptr);
}

// Draws the batches in their given order from the pass's own buffer. Depth, blending and culling
// are the caller's to set. A null fogView, as for the UI, means no fog.
void Renderer::DrawBatches(Pass pass, const engine::DrawList& list, const Matrix4x4& viewProjection,
                           const View* fogView)
{
    if (list.Empty())
        return;
    // Batches without a texture (plain colours) go through the program that samples none.
    const bool fog = fogView && fogView->fog;
    // Slots 0 and 1 are plain and textured without fog, 2 and 3 the same with fog. If either of
    // the two needed fails to build, the whole list is left out.
    GlProgram* programs[2] = {
        BuiltProgram(colorPrograms_[fog ? 2 : 0], kColorVertex, fog ? unsigned{kFog} : 0u, "colour"),
        BuiltProgram(colorPrograms_[fog ? 3 : 1], kColorVertex, fog ? unsigned{kTextured | kFog} : kTextured,
                     "colour")};
    if (!programs[0] || !programs[1])
        return;
    // Both programs get their values up front, so the loop below can switch with nothing more than
    // Use. The textured one is left in use, which is why current starts as programs[1].
    for (GlProgram* program : programs)
    {
        program->Use();
        SetMatrix(*program, "uViewProjection", viewProjection);
        glUniform1i(program->Uniform("uTexture"), 0);
        if (fog)
            SetFog(*program, fogView->eye);
    }
    const GlProgram* current = programs[1];
    Stream& stream = streams_[static_cast<size_t>(pass)];
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    const std::vector<RenderVertex>& vertices = list.Vertices();
    const size_t bytes = vertices.size() * sizeof(RenderVertex);
    // The sizes are compared first, so memcmp never reads past the shorter list. An unchanged
    // list, such as a UI at rest, is drawn from what the buffer already holds.
    bool send =
        vertices.size() != stream.sent.size() || std::memcmp(vertices.data(), stream.sent.data(), bytes) != 0;
    if (bytes > stream.capacity)
    {
        // Grown with room to spare and then rewritten in place: the storage is not made anew every frame.
        stream.capacity = std::max(bytes + bytes / 2, size_t{64} * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_DYNAMIC_DRAW);
        // The new storage has no contents, so the vertices must go out even if they equal the last
        // ones sent.
        send = true;
    }
    if (send)
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
        stream.sent = vertices;
        stats_.streamBytes += static_cast<int64_t>(bytes);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const engine::DrawList::Batch& batch : list.Batches())
    {
        if (batch.clipped)
        {
            glEnable(GL_SCISSOR_TEST);
            // The rectangle is rounded outwards so that partly covered pixels stay: a clip from
            // 10.4 to 20.2 starts at 10 and is 21 - 10 = 11 wide. An inside-out clip becomes size
            // 0, as glScissor rejects negative sizes.
            const int x = static_cast<int>(std::floor(batch.clip.XMin()));
            const int y = static_cast<int>(std::floor(batch.clip.YMin()));
            glScissor(x, y, std::max(0, static_cast<int>(std::ceil(batch.clip.XMax())) - x),
                      std::max(0, static_cast<int>(std::ceil(batch.clip.YMax())) - y));
        }
        else
            glDisable(GL_SCISSOR_TEST);
        GlProgram* wanted = programs[batch.texture != 0 ? 1 : 0];
        if (wanted != current)
        {
            wanted->Use();
            current = wanted;
        }
        if (batch.texture != 0)
            glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
        stats_.triangles += batch.count / 3;
    }
    // The last batch may have been clipped, and its rectangle must not cut off what is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

// ---- read-back ----

void Renderer::PresentToWindow(int windowWidth, int windowHeight)
{
    // Nothing to copy before the first frame, or when frames are drawn to the window directly.
    if (!rendered_ || drawToWindow_)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal sizes each pixel is copied as it is; otherwise the image is stretched to the
    // window, without keeping its proportions, and smoothed.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until GL has carried out every command given so far.
void Renderer::Finish()
{
    glFinish();
}

// Returns the framebuffer that holds the last frame, with its size in width and height; 0 stands
// for the window. The redraw shows the scene as it is now, so it matches the shown frame only
// while nothing has changed since.
GLuint Renderer::RedrawForReading(int& width, int& height)
{
    if (!drawToWindow_)
    {
        width = width_;
        height = height_;
        return framebuffer_;
    }
    // The window's buffer may hold anything once shown: the same frame is drawn there again and read
    // before the next frame clears it, so a window keeps no offscreen image of its own.
    const Stats shown = stats_;
    Draw(shownWidth_, shownHeight_, true);
    stats_ = shown;
    width = shownWidth_;
    height = shownHeight_;
    return 0;
}

void Renderer::BindForReading(GLuint framebuffer)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // The window is read from its back buffer, where the redraw has just gone. The offscreen
    // framebuffer reads from its colour attachment by default.
    if (framebuffer == 0)
        glReadBuffer(GL_BACK);
    // Rows come without padding, as both readers count on width * 3 bytes. With the default
    // alignment of 4, a width of 5 would take 16 bytes per row where 15 are reserved.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Fills rgb with three bytes per pixel, top row first, and resizes it to fit. It returns false and
// leaves the arguments alone if no frame was drawn yet.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height)
{
    if (!rendered_)
        return false;
    BindForReading(RedrawForReading(width, height));
    const size_t row = static_cast<size_t>(width) * 3;
    rgb.resize(row * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Each row of the lower half changes places with its mirror row. With 5 rows, 0 swaps with 4
    // and 1 with 3, and the middle one is already right.
    for (int y = 0; y < height / 2; ++y)  // GL: bottom row first
        std::swap_ranges(
            rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
            rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
            rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)));
    return true;
}

// Writes the last frame to a PNG, and returns false if there is no frame or the file could not be
// written.
bool Renderer::Screenshot(const std::string& path)
{
    if (!rendered_)
    {
        Log::Error("Renderer: no frame drawn yet for the screenshot {0}", path);
        return false;
    }
    int width = 0;
    int height = 0;
    BindForReading(RedrawForReading(width, height));
    // Read back a band of rows at a time as the file asks for them: the image is never held whole.
    constexpr int kBandRows = 32;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> band(row * kBandRows);
    int bandTop = 0;  // image row (from the top) of the band's first row
    int bandCount = 0;
    // Delivers image row y, counted from the top, and reads a new band when y lies outside the one
    // held. Since bandCount starts at 0, the first call always reads. Rows asked for in order cost
    // one read per 32.
    auto rows = [&](int y, uint8_t* out)
    {
        if (y < bandTop || y >= bandTop + bandCount)
        {
            bandTop = y;
            bandCount = std::min(kBandRows, height - y);
            // GL counts rows from the bottom: the band's first row read is its lowest.
            glReadPixels(0, height - y - bandCount, width, bandCount, GL_RGB, GL_UNSIGNED_BYTE, band.data());
        }
        // The band is stored bottom row first, so the index is turned round. With a height of 100,
        // row 96 reads the last 4 rows from GL row 0 and is found at 96 + 4 - 1 - 96 = 3, the
        // highest of them.
        std::memcpy(out, band.data() + row * static_cast<size_t>(bandTop + bandCount - 1 - y), row);
        return true;
    };
    const bool written = PngFile::Write(path, width, height, 3, rows);
    // Unbound before the result is checked, so a failed write leaves the same GL state as a good
    // one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!written)
        return false;
    Log::Info("Renderer: screenshot {0} ({1} x {2})", path, width, height);
    return true;
}

}  // namespace engine
