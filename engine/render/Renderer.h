// Renderer: draws the loaded scenes through the main camera, then the UI, with OpenGL 3.3 into an
// offscreen image that a window shows and screenshots read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshChunks.h"

namespace engine
{

class Font;
class LineRenderer;
class MeshCache;
class MeshRenderer;
class TextureCache;
class Material;
class ParticleSystem;
class TrailRenderer;

// Sections of a frame: sky colour clear; opaque meshes (lit: one directional light plus ambient, or
// unlit by their material's shader) with linear fog; particles (camera-facing quads, or their mesh with
// the particle's 3-D rotation); lines and trails as ribbons facing the camera; transparent meshes back
// to front; then every canvas on top. Without a main camera only the sky and the UI are drawn.
// Everything needs the GL context that was current at Create, current again for every call.
class Renderer
{
public:
    struct Stats
    {
        int drawCalls = 0;
        int64_t triangles = 0;
        int particles = 0;
        int uiTriangles = 0;
        int culled = 0;           // meshes left out as outside the view
        int culledChunks = 0;     // pieces of split meshes left out as outside the view
        int coarseChunks = 0;     // pieces of split meshes drawn with fewer triangles for their distance
        int meshUploads = 0;      // meshes sent to the GPU this frame (new or changed)
        int64_t streamBytes = 0;  // particle, ribbon and UI vertices sent this frame (bytes)
    };

    // nullptr, with the reason in `error`, when the context lacks OpenGL 3.3 or a shader fails. Installs
    // its font as the text measurer (labels then break lines by the font they are drawn with).
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame of the given size (pixels) into the offscreen image, or straight into the current window's
    // back buffer (then of the window's size) after SetDrawToWindow(true).
    void Render(int width, int height);
    // Copies the last image onto the current window's back buffer, scaled to its size; nothing when the
    // frame was drawn there already.
    void PresentToWindow(int windowWidth, int windowHeight);
    // Drawing into the window saves the software rasteriser a full-screen copy per frame and the wait for
    // it (the window needs a depth buffer), and an offscreen image: screenshots then draw the frame once
    // more into the window's back buffer and read it there, before the next frame replaces it.
    void SetDrawToWindow(bool on) { drawToWindow_ = on; }
    // Waits until the GPU finished the last frame (benchmarks).
    void Finish();

    // The last image, rows top first, 3 bytes per pixel; false before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height);
    // The last image as a PNG; false (and logged) when it cannot be written.
    bool Screenshot(const std::string& path);

    // The software rasteriser keeps every binned triangle of its current batch of work until it draws
    // them; handing the meshes over in parts of this many triangles bounds that memory (about 20 MB
    // less on a level) but makes it load and store the whole image once per part (about twice the
    // render time). 0, the default: one part per frame, for frame rate. With rasteriser threads the
    // parts only queue up behind each other: `wait` has the threads draw each part while the next is
    // sent, and waits for it before sending another, so at most two parts' triangles are held at a time.
    void SetTrianglesPerFlush(int64_t triangles, bool wait = false)
    {
        trianglesPerFlush_ = triangles;
        waitForParts_ = wait;
    }

    const Stats& LastStats() const { return stats_; }
    Font* GetFont() const { return font_.get(); }

    // Far pieces of a large mesh are drawn coarser while they stray from the full mesh by at most this
    // (pixels on the screen).
    static constexpr float kMaxLevelPixels = 0.5f;
    // A coarse level that loses normal or colour detail stands in only where the detail it loses looks at
    // most this small (pixels).
    static constexpr float kMaxSpanPixels = 1.0f;
    // The coarsest level of the chunk that passes both, nullptr for the chunk's own triangles. `eye` is in
    // the mesh's space.
    static const MeshLevel* CoarseLevel(const MeshChunk& chunk, const Vector3& eye, float pixelsPerUnit);

private:
    Renderer();
    bool Init(std::string& error);
    void EnsureTarget(int width, int height);
    void Draw(int width, int height, bool toWindow);
    void UploadFontAtlas();
    void FlushIfDue();  // hands the meshes drawn so far to the driver once a part's worth is queued
    // The framebuffer holding the last frame to read, and its size: drawing into the window, the shown
    // frame is drawn there again first.
    GLuint RedrawForReading(int& width, int& height);
    static void BindForReading(GLuint framebuffer);

    struct View
    {
        Matrix4x4 viewProjection;
        Vector3 eye;
        Vector3 right;
        Vector3 up;
        bool fog = false;
        float pixelsPerUnit = 1.0f;  // pixels a world unit spans at a distance of one unit
    };
    // Finds everything the passes may draw in one walk of the scene, in the order each pass meets it;
    // again only once the object tree changed.
    void GatherDrawables();
    void DrawMeshes(const View& view, bool transparent);
    void DrawParticles(const View& view);
    void DrawRibbons(const View& view);
    void DrawUi(int width, int height);
    enum class Pass
    {
        Particles,
        Ribbons,
        Ui,
    };
    void DrawBatches(Pass pass, const DrawList& list, const Matrix4x4& viewProjection, const View* fogView);
    // A program built when first asked for, so only the sets a scene draws hold driver memory.
    struct ProgramSlot
    {
        std::unique_ptr<GlProgram> program;
        bool failed = false;
    };
    // The slot's program; nullptr (logged once) when it does not build.
    static GlProgram* BuiltProgram(ProgramSlot& slot, const char* vertexBody, unsigned features,
                                   const char* kind);
    GlProgram* MeshProgram(unsigned features);
    static unsigned MeshFeatures(const Material* material, bool instanced, const View& view);
    void UseMeshProgram(GlProgram& program, const View& view);
    void SetMaterial(GlProgram& program, const Material* material);
    void DrawParticleMeshes(const View& view, ParticleSystem& system);

    // Mesh programs by the set of features their draws use.
    static constexpr size_t kMeshFeatureSets = 32;
    std::array<ProgramSlot, kMeshFeatureSets> meshPrograms_;
    // Particles, ribbons and the UI: plain, textured, plain with fog, textured with fog.
    std::array<ProgramSlot, 4> colorPrograms_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Font> font_;
    GLuint fontTexture_ = 0;
    uint64_t fontVersion_ = 0;

    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool rendered_ = false;
    bool drawToWindow_ = false;
    int shownWidth_ = 0;  // of the last frame Render drew (pixels)
    int shownHeight_ = 0;

    struct Stream
    {
        GLuint vao = 0;
        GLuint vbo = 0;
        size_t capacity = 0;             // bytes
        std::vector<RenderVertex> sent;  // what the buffer holds, so an unchanged frame sends nothing
    };
    std::vector<MeshRenderer*> meshRenderers_;  // from GatherDrawables, inactive ones included
    uint64_t gatheredVersion_ = 0;              // the object tree's version the lists were gathered at
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<LineRenderer*> lines_;
    std::vector<TrailRenderer*> trails_;
    std::array<Stream, 3> streams_;  // by Pass
    std::vector<RenderVertex> quads_;
    GLuint instanceVbo_ = 0;
    GLuint meshInstanceVbo_ = 0;  // opaque meshes drawn many times: model matrix and colour per instance
    std::vector<float> meshInstances_;
    std::vector<float> sentMeshInstances_;
    DrawList scratch_;
    struct IndexRange
    {
        GLsizei first = 0;  // index
        GLsizei count = 0;
        GLint baseVertex = 0;  // of the chunks drawn
    };
    std::vector<IndexRange> ranges_;
    std::vector<float> instances_;
    Stats stats_;
    int64_t flushedAt_ = 0;
    int64_t trianglesPerFlush_ = 0;
    bool waitForParts_ = false;
    GLsync partFence_ = nullptr;  // passed when the last part handed over is drawn
    static constexpr GLuint64 kPartWaitNanoseconds = 1'000'000'000;  // longest wait for a part's drawing
};

}  // namespace engine
