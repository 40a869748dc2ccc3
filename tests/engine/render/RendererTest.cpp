/*
 * Draws small scenes with the real renderer and checks the pixels read back, together with the
 * frame's figures for uploads, draw calls and culling. The RendererTest fixture opens a window or
 * an offscreen context, and a test skips itself when the machine offers none. A typical test opens
 * the context, builds a scene, runs a frame or two so that objects and particles settle, renders,
 * and then samples the image at known points. The mesh cache tests instead read the GL buffers
 * back, and the level test needs no context at all. Runtime, Input and RenderSettings are shared
 * by the whole process, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/MeshCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/FixtureScene.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace
{

// Signed ints, so that the differences taken in Count can go below zero.
struct Rgb
{
    int r, g, b;
};

// An RGB image with three bytes per pixel, no padding between rows and the top row first, as
// ReadPixels and ReadBackBuffer fill it in.
class Image3
{
public:
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    // x from the left, y from the bottom, like screen points.
    Rgb At(int x, int y) const
    {
        // Rows are stored from the top, so y is flipped: in a 240-row image y = 235 is stored row
        // 4, and At(5, 235) starts at byte (4 * 320 + 5) * 3 = 3855. Nothing checks the range, so
        // callers must stay inside the image.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels within `tolerance` of a colour inside a box (screen points).
    int Count(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const
    {
        // The box is half open: x1 and y1 are not counted, so boxes that share an edge never count
        // a pixel twice.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Rgb p = At(x, y);
                if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                    std::abs(p.b - c.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

void ExpectColor(const Image3& image, int x, int y, Rgb want, int tolerance, const char* what)
{
    const Rgb got = image.At(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " at " << x << "," << y;
}

// The same checks for the offscreen image and a real window's back buffer.
void CheckFixture(const Image3& image)
{
    // The sample points below are fixed pixels and mean something only at this size. An ASSERT in
    // a helper leaves just the helper; the calling test carries on.
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 240);
    ExpectColor(image, 5, 235, {51, 102, 204}, 1, "sky");
    ExpectColor(image, 160, 120, {255, 0, 0}, 1, "unlit red mesh");
    // The exact shade depends on the lighting, so only a range is asked for: bright enough to be
    // lit, darker than full green, and with hardly any red or blue.
    const Rgb lit = image.At(77, 120);
    EXPECT_GT(lit.g, 150) << "lit green mesh";
    EXPECT_LT(lit.g, 250) << "lit green mesh is shaded, not flat";
    EXPECT_LT(lit.r + lit.b, 60) << "lit green mesh";
    ExpectColor(image, 250, 203, {255, 0, 255}, 2, "magenta line");
    ExpectColor(image, 243, 141, {0, 255, 255}, 10, "cyan particle centre");
    ExpectColor(image, 100, 60, {255, 128, 0}, 1, "mesh particle");
    // From the particle's centre at (100, 60) this point lies at (10, 10) and the next one at (0,
    // 13). A square turned by 45 degrees covers the points whose |dx| + |dy| stays below half its
    // diagonal, so 13 can be inside while 20 is outside. An upright square would do the opposite.
    ExpectColor(image, 110, 70, {51, 102, 204}, 1, "beside the mesh particle turned by 45 degrees");
    ExpectColor(image, 100, 73, {255, 128, 0}, 1, "the turned mesh particle's corner");
    ExpectColor(image, 260, 40, {255, 235, 4}, 1, "yellow image");
    ExpectColor(image, 35, 40, {0, 0, 255}, 1, "filled half of the bar");
    ExpectColor(image, 85, 40, {51, 102, 204}, 1, "empty half of the bar");
    // White at half strength over the sky: (255 + 51) / 2 = 153, (255 + 102) / 2 = 178.5 and (255
    // + 204) / 2 = 229.5.
    ExpectColor(image, 180, 200, {153, 179, 230}, 2, "image at canvas-group alpha 0.5 over the sky");
    // The label on its black backing (x 0..150, y 170..230): white letters, a red one, a square sprite.
    EXPECT_GT(image.Count(0, 170, 150, 230, {255, 255, 255}, 40), 40) << "white text";
    EXPECT_GT(image.Count(0, 170, 150, 230, {255, 0, 0}, 40), 20) << "red rich-text letter";
    EXPECT_GT(image.Count(0, 170, 150, 230, {0, 0, 0}, 10), 3000) << "black backing";
    // The wide box holds everything below the label and the narrow one just the red mesh. The
    // counts differ as soon as a red letter wraps onto a lower line.
    EXPECT_EQ(image.Count(0, 0, 320, 170, {255, 0, 0}, 40), image.Count(118, 78, 202, 162, {255, 0, 0}, 40))
        << "no red outside the label but the red mesh (the text stays on one line)";
}

std::filesystem::path ScreenshotDir()
{
    // An empty variable counts as unset, and the pictures then go to a temporary folder.
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR"); dir && *dir)
        return dir;
    return testsupport::MakeTempDir("render");
}

// Owns the window and renderer of one test. Both stay null until Open succeeds, so a test must
// check its result before touching either.
class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A scene or input state left by an earlier test in the same process would otherwise show
        // up in this one's image.
        Runtime::Shutdown();
        Input::Reset();
    }
    void TearDown() override
    {
        // The renderer is made after the window and goes before it, while the GL context its
        // objects live in still exists.
        renderer.reset();
        window.reset();
        // The fog test changes these settings, and they would carry over into the following tests.
        RenderSettings::Reset();
        Runtime::Shutdown();
        Input::Reset();
    }
    // False when this machine cannot make the context; the caller skips.
    bool Open(bool offscreen, std::string& error)
    {
        // The size matches the 320 x 240 passed to Render and the fixed sample points in
        // CheckFixture.
        Window::Settings settings;
        settings.width = 320;
        settings.height = 240;
        settings.offscreen = offscreen;
        settings.vsync = false;
        window = Window::Create(settings, error);
        if (!window)
            return false;
        // The renderer needs the context that Window::Create has just made, so the order matters.
        // Either step can fail, and both report through the same error string.
        renderer = Renderer::Create(error);
        return renderer != nullptr;
    }
    // A real window on the display; false with the reason to skip when there is none.
    bool OpenWindow(std::string& why)
    {
        // Looked up first, so that a machine without a display skips with a hint on how to get one
        // instead of a window error.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
        {
            why = "no display (run under xvfb-run to test a real window)";
            return false;
        }
        std::string error;
        if (Open(false, error))
            return true;
        why = "no OpenGL 3.3 window on this display: " + error;
        return false;
    }
    // Builds the scene, lets it run, turns the one coin particle and draws a first frame.
    // CheckFixture relies on all of these steps, so a test calls it after RenderFixture.
    void RenderFixture()
    {
        rendertest::BuildFixtureScene();
        Runtime::RunFrames(2, 1.0f / 120.0f);  // the particle bursts are emitted
        auto* coin = GameObject::Find("Coin")->GetComponent<ParticleSystem>();
        // GetParticles fills the vector it is given, so there must be room for the particle
        // beforehand. The edited copy takes effect only once SetParticles hands it back.
        std::vector<Particle> particles(1);
        ASSERT_EQ(coin->GetParticles(particles), 1);
        particles[0].rotation = {0, 0, 45};
        coin->SetParticles(particles);
        renderer->Render(320, 240);
    }

    // Declared before the renderer: members are destroyed in reverse order, so the renderer goes
    // first even without TearDown.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// The basic path: draw offscreen, read the pixels back, then save the same frame as a file.
TEST_F(RendererTest, HeadlessScreenshotShowsTheFixtureScene)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    RenderFixture();
    Image3 image;
    ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
    CheckFixture(image);
    EXPECT_GT(renderer->LastStats().uiTriangles, 10);
    EXPECT_EQ(renderer->LastStats().culled, 1);  // the quad behind the camera

    const std::filesystem::path file = ScreenshotDir() / "fixture-headless.png";
    ASSERT_TRUE(renderer->Screenshot(file.string()));
    // Only the size is looked at, which is enough to tell a real picture from an empty or cut-off
    // file. The pixels were checked above.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(RendererTest, RealWindowShowsWhatTheHeadlessImageShows)
{
    std::string why;
    if (!OpenWindow(why))
        GTEST_SKIP() << why;
    RenderFixture();
    // The frame was drawn offscreen, so it has to be copied into the window before the back buffer
    // holds anything to check.
    renderer->PresentToWindow(window->Width(), window->Height());
    Image3 image;
    // Read before SwapBuffers, because the contents of the back buffer are undefined after a swap.
    ASSERT_TRUE(window->ReadBackBuffer(image.pixels, image.width, image.height));
    CheckFixture(image);
    window->SwapBuffers();
    EXPECT_TRUE(PngFile::Write((ScreenshotDir() / "fixture-window.png").string(), image.width, image.height,
                               3, image.pixels));
}

TEST_F(RendererTest, DrawnStraightIntoTheWindowTheFrameAndItsScreenshotShowTheHeadlessImage)
{
    std::string why;
    if (!OpenWindow(why))
        GTEST_SKIP() << why;
    // Set before RenderFixture, whose Render call must already draw into the window.
    renderer->SetDrawToWindow(true);
    RenderFixture();
    // A copy, because the screenshot and ReadPixels below draw the frame again and the figures are
    // compared afterwards.
    const Renderer::Stats shown = renderer->LastStats();
    renderer->PresentToWindow(window->Width(), window->Height());  // nothing left to copy
    Image3 image;
    ASSERT_TRUE(window->ReadBackBuffer(image.pixels, image.width, image.height));
    CheckFixture(image);  // depth-tested meshes included: the window has its own depth buffer
    window->SwapBuffers();
    const std::filesystem::path file = ScreenshotDir() / "window.png";
    ASSERT_TRUE(renderer->Screenshot(file.string())) << "a screenshot of the shown frame";
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    Image3 screenshot;
    ASSERT_TRUE(renderer->ReadPixels(screenshot.pixels, screenshot.width, screenshot.height));
    // Compared byte for byte with no tolerance: the second drawing must match the one in the
    // window exactly.
    EXPECT_EQ(screenshot.pixels, image.pixels) << "the frame shown, drawn again offscreen";
    EXPECT_EQ(renderer->LastStats().triangles, shown.triangles)
        << "the figures stay those of the frame shown";
}

TEST_F(RendererTest, LinearFogBlendsTowardsTheFogColourWithDistance)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // This draws the scene once without fog. No frame runs between that and the Render below, so
    // the fog settings are the only difference.
    RenderFixture();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::Black());
    // Linear fog from 0 to 10 leaves (10 - d) / 10 of the colour at distance d. At 5.2 that is
    // 0.48, and 0.48 * 255 is about 122, the red expected below. Black fog adds nothing of its
    // own.
    RenderSettings::SetFogDistances(0, 10);
    renderer->Render(320, 240);
    Image3 image;
    ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
    // The red quad's corners are 5.2 m from the eye: 48 % of their colour is left, blended per vertex.
    ExpectColor(image, 160, 120, {122, 0, 0}, 3, "fogged red mesh");
    ExpectColor(image, 5, 235, {51, 102, 204}, 1, "the sky is not fogged");
    ExpectColor(image, 260, 40, {255, 235, 4}, 1, "the UI is not fogged");
}

// Follows the upload figures over three frames: the first sends everything, the second nothing,
// the third just what was edited. LastStats covers the latest Render alone, so no subtraction is
// needed.
TEST_F(RendererTest, AFrameSendsOnlyWhatChangedSinceTheLast)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    RenderFixture();
    const Renderer::Stats first = renderer->LastStats();
    EXPECT_GE(first.meshUploads, 3);  // the quads and the mesh particle
    EXPECT_GT(first.streamBytes, 0);
    Image3 before;
    ASSERT_TRUE(renderer->ReadPixels(before.pixels, before.width, before.height));

    // No RunFrames in between: moving particles would change the vertices and the zeros below
    // would not hold.
    renderer->Render(320, 240);
    EXPECT_EQ(renderer->LastStats().meshUploads, 0);
    EXPECT_EQ(renderer->LastStats().streamBytes, 0);
    Image3 again;
    ASSERT_TRUE(renderer->ReadPixels(again.pixels, again.width, again.height));
    EXPECT_EQ(again.pixels, before.pixels) << "the kept buffers draw the same frame";

    // A changed mesh goes up again, alone; a changed label sends the UI's vertices again.
    const MeshPtr& red = GameObject::Find("Red")->GetComponent<MeshFilter>()->SharedMesh();
    red->colors.assign(4, Color::Blue());
    // The colours are a plain vector, so writing to them tells nobody. This call is what makes the
    // renderer send them again.
    red->MarkColorsChanged();
    GameObject::Find("Yellow")->GetComponent<Image>()->SetColor(Color::Green());
    renderer->Render(320, 240);
    // Exactly one: the other meshes must stay on the GPU as they are, although they are drawn in
    // the same frame.
    EXPECT_EQ(renderer->LastStats().meshUploads, 1);
    EXPECT_GT(renderer->LastStats().streamBytes, 0);
    Image3 changed;
    ASSERT_TRUE(renderer->ReadPixels(changed.pixels, changed.width, changed.height));
    ExpectColor(changed, 160, 120, {0, 0, 255}, 1, "the recoloured mesh");
    ExpectColor(changed, 260, 40, {0, 255, 0}, 1, "the recoloured image");
}

TEST_F(RendererTest, ALargeMeshDrawsOnlyThePiecesInView)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    rendertest::FixtureOptions options;
    options.gridTriangles = 20000;  // 40 m square from 2 m behind the camera's plane to 38 m ahead
    rendertest::BuildFixtureScene(options);
    Runtime::RunFrames(2, 1.0f / 120.0f);
    renderer->Render(320, 240);
    const Renderer::Stats& stats = renderer->LastStats();
    EXPECT_GT(stats.culledChunks, 0) << "the ground's pieces behind and beside the view are left out";
    // The figure also includes the fixture's own meshes, so falling below the ground's 20000 means
    // that a real part of the ground was left out.
    EXPECT_LT(stats.triangles, 20000);
    Image3 image;
    ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
    // The ground shows along the bottom edge, lit green, under the fixture's own meshes.
    const Rgb ground = image.At(160, 2);
    EXPECT_GT(ground.g, 60) << "ground";
    EXPECT_GT(ground.g, ground.b) << "ground";
    ExpectColor(image, 160, 120, {255, 0, 0}, 1, "unlit red mesh in front of the ground");

    // The same mesh drawn see-through as well is held whole beside its pieces: nothing goes up again.
    auto glass = Material::Create("Sprites/Default");
    // The alpha of 0.3 makes this copy see-through, while the ground itself stays opaque.
    glass->color = Color(1, 1, 1, 0.3f);
    GameObject* copy = rendertest::MeshObject(
        "Glass", GameObject::Find("Ground")->GetComponent<MeshFilter>()->SharedMesh(), glass);
    copy->GetTransform().SetPosition({0, 0.5f, 0});
    renderer->Render(320, 240);
    // One upload for the whole form of the mesh, which the opaque ground did not need. The zero
    // after the next frame shows that both forms are kept; if one pushed out the other, each frame
    // would upload again.
    EXPECT_EQ(renderer->LastStats().meshUploads, 1);
    renderer->Render(320, 240);
    EXPECT_EQ(renderer->LastStats().meshUploads, 0);
}

// Parts waited for one behind the other must still all be drawn, in order, frame after frame.
TEST_F(RendererTest, AFrameHandedOverInPartsLooksLikeOneHandedOverWhole)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    rendertest::FixtureOptions options;
    options.gridTriangles = 20000;
    options.extraMeshes = 50;
    rendertest::BuildFixtureScene(options);
    Runtime::RunFrames(2, 1.0f / 120.0f);
    // The reference image has to be drawn before SetTrianglesPerFlush changes how frames are
    // handed over.
    Image3 whole;
    renderer->Render(320, 240);
    ASSERT_TRUE(renderer->ReadPixels(whole.pixels, whole.width, whole.height));
    for (const bool wait : {false, true})
    {
        // At 500 triangles a part, the ground and the extra meshes spread over several parts.
        // Three frames are drawn in each mode, so that a part overtaking or getting lost between
        // frames would show as well.
        renderer->SetTrianglesPerFlush(500, wait);
        for (int frame = 0; frame < 3; ++frame)
        {
            renderer->Render(320, 240);
            Image3 parts;
            ASSERT_TRUE(renderer->ReadPixels(parts.pixels, parts.width, parts.height));
            EXPECT_EQ(parts.pixels, whole.pixels) << "waiting " << wait << ", frame " << frame;
        }
    }
}

// Works on a MeshCache directly and follows one mesh through four requests: first upload, a small
// recolour patched in place, a large recolour sent whole, and a change of shape. The GL context
// from Open is needed because the cache fills real buffers.
TEST_F(RendererTest, PaintingAFewVerticesOfALargeMeshSendsOnlyThemAndDrawsThosePiecesWhole)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // A flat 64 x 64 quad grid: four chunks, each with coarse levels.
    auto mesh = std::make_shared<Mesh>();
    const uint32_t side = 65;
    for (uint32_t z = 0; z < side; ++z)
        for (uint32_t x = 0; x < side; ++x)
            mesh->vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    for (uint32_t z = 0; z + 1 < side; ++z)
        for (uint32_t x = 0; x + 1 < side; ++x)
        {
            // Two triangles per grid square, wound so that they face up. The first square has a =
            // 0 and b = 65 and gives (0, 65, 1) and (1, 65, 66).
            const uint32_t a = z * side + x, b = a + side;
            mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    mesh->colors.assign(mesh->vertices.size(), Color::White());
    // Normals come from the triangles and bounds from the vertices, so both wait until the grid is
    // complete.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Separate from the renderer's own cache, so its counters start at zero. They are running
    // totals over the cache's life, unlike the per-frame figures of LastStats.
    MeshCache cache;
    const MeshCache::Entry* entry = cache.Get(mesh, true);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->chunks.size(), 4u);
    for (const MeshChunk& chunk : entry->chunks)
        ASSERT_FALSE(chunk.levels.empty());

    // 10 * 65 + 10 = 660, the vertex at x = 10, z = 10.
    const size_t painted = 10 * side + 10;  // inside the first chunk only
    mesh->colors[painted] = Color::Red();
    mesh->MarkColorsChanged();
    entry = cache.Get(mesh, true);
    EXPECT_EQ(cache.Uploads(), 1) << "not sent again whole";
    EXPECT_EQ(cache.Recolors(), 1);
    // Coarse levels made from the old colours would hide the new one, so the painted chunk loses
    // them until the mesh is next sent whole. A chunk that was not touched keeps its levels.
    EXPECT_TRUE(entry->chunks[0].levels.empty()) << "the painted piece draws whole, with its new colour";
    EXPECT_FALSE(entry->chunks[3].levels.empty());
    // The buffer holds the vertices in the order the chunks use them: the painted one where its slot says.
    ASSERT_EQ(entry->slots.size(), mesh->vertices.size());
    // Three floats of position, three of normal and four colour bytes in the space of a seventh
    // float: 28 bytes, which must equal the stride.
    float sent[7] = {};  // position, normal, colour bytes (no uv: nothing textured drew it)
    ASSERT_EQ(entry->stride, sizeof(sent));
    glBindBuffer(GL_ARRAY_BUFFER, entry->vbo);
    // The offset goes by the vertex's slot in the buffer and not by its index in the mesh, since
    // the cache reorders vertices by chunk.
    glGetBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(entry->slots[painted] * entry->stride),
                       sizeof(sent), sent);
    // The position proves that the slot leads to the right vertex before its colour is trusted.
    EXPECT_EQ(Vector3(sent[0], sent[1], sent[2]), mesh->vertices[painted]);
    uint8_t color[4] = {};
    // These four bytes are a colour and no number, so they are copied out instead of being read as
    // a float.
    std::memcpy(color, &sent[6], sizeof(color));
    EXPECT_EQ(Color32(color[0], color[1], color[2], color[3]), Color32(255, 0, 0, 255));

    std::fill(mesh->colors.begin(), mesh->colors.end(), Color::Blue());  // most of it: sent anew whole
    mesh->MarkColorsChanged();
    entry = cache.Get(mesh, true);
    EXPECT_EQ(cache.Uploads(), 2);
    EXPECT_FALSE(entry->chunks[0].levels.empty()) << "levels made anew for the new colours";
    mesh->vertices[painted].y = 1.0f;  // a change of shape is never patched in place
    mesh->MarkChanged();
    cache.Get(mesh, true);
    // The total rises once more while Recolors stays at 1, so neither of the last two changes went
    // through the patching path.
    EXPECT_EQ(cache.Uploads(), 3);
    EXPECT_EQ(cache.Recolors(), 1);
}

TEST_F(RendererTest, ALargeSplitMeshPastSixteenBitsKeepsTwoByteIndicesCountedFromEachChunksBase)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // 33 x 1990 vertices, 470 over what 16 bits number: a long strip of quads, as a road or terrain.
    const uint32_t columns = 33, rows = 1990;
    auto mesh = std::make_shared<Mesh>();
    // The heights run from 0 to 0.06: (x * z) % 7 at x = 3, z = 4 is 5, which gives 0.05. The
    // strip is nearly flat but not exactly so.
    for (uint32_t z = 0; z < rows; ++z)
        for (uint32_t x = 0; x < columns; ++x)
            mesh->vertices.emplace_back(static_cast<float>(x), 0.01f * static_cast<float>((x * z) % 7),
                                        static_cast<float>(z));
    for (uint32_t z = 0; z + 1 < rows; ++z)
        for (uint32_t x = 0; x + 1 < columns; ++x)
        {
            const uint32_t a = z * columns + x, b = a + columns;
            mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    mesh->colors.assign(mesh->vertices.size(), Color::White());
    MeshCache cache;
    const MeshCache::Entry* entry = cache.Get(mesh, true);
    ASSERT_NE(entry, nullptr);
    // 33 * 1990 is 65,670 vertices and two bytes end at 65,535, so short indices can reach all of
    // them only when each chunk counts from its own base.
    EXPECT_EQ(entry->indexType, static_cast<GLenum>(GL_UNSIGNED_SHORT));
    ASSERT_EQ(entry->slots.size(), mesh->vertices.size()) << "held with its levels";
    // Turns slots around. It leads from a mesh vertex to its place in the buffer; here the place
    // leads back to the vertex, so that what was sent can be compared with the mesh.
    std::vector<uint32_t> vertexOf(entry->slots.size());
    for (uint32_t v = 0; v < entry->slots.size(); ++v)
        vertexOf[entry->slots[v]] = v;
    const MeshChunk& last = entry->chunks.back();
    // The number of indices to read back: the end of the last chunk's last level, or of its own
    // triangles when it has no levels.
    const size_t total =
        last.levels.empty() ? last.first + last.count : last.levels.back().first + last.levels.back().count;
    std::vector<uint16_t> sent(total);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->ibo);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(total * sizeof(uint16_t)),
                       sent.data());
    // Every triangle of the mesh once, on its own vertices, and every level inside its chunk.
    std::multiset<std::array<uint32_t, 3>> drawn, authored;
    auto corner = [&](size_t i, const MeshChunk& chunk)
    {
        // Index plus base gives the slot, and the slot gives the mesh vertex. An index that points
        // past the buffer makes at() throw instead of reading stray memory.
        return vertexOf.at(sent[i] + chunk.baseVertex);
    };
    bool rebased = false;
    for (const MeshChunk& chunk : entry->chunks)
    {
        rebased |= chunk.baseVertex > 0;
        for (uint32_t i = chunk.first; i < chunk.first + chunk.count; i += 3)
        {
            std::array<uint32_t, 3> t = {corner(i, chunk), corner(i + 1, chunk), corner(i + 2, chunk)};
            // The smallest index is turned to the front, so that equal triangles compare equal
            // whichever corner they start from: (5, 2, 9) becomes (2, 9, 5). Sorting would give
            // (2, 5, 9) and hide a flipped face.
            std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());  // same winding
            drawn.insert(t);
        }
        // Levels are made of other triangles than the mesh, so they are left out of the comparison
        // and only have to stay within the chunk's bounds.
        for (const MeshLevel& level : chunk.levels)
            for (uint32_t i = level.first; i < level.first + level.count; ++i)
                ASSERT_TRUE(chunk.bounds.Contains(mesh->vertices[corner(i, chunk)]));
    }
    for (size_t i = 0; i < mesh->triangles.size(); i += 3)
    {
        std::array<uint32_t, 3> t = {mesh->triangles[i], mesh->triangles[i + 1], mesh->triangles[i + 2]};
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        authored.insert(t);
    }
    EXPECT_TRUE(rebased) << "the far chunks count from a base past the first 65,536 vertices";
    // Multisets keep duplicates, so a triangle drawn twice fails as surely as a missing one. The
    // bare comparison keeps gtest from printing some 127,000 triangles on a mismatch.
    EXPECT_TRUE(drawn == authored);
}

// CoarseLevel works from the bounds, the eye and the scale alone, so this test needs neither the
// fixture nor a context.
TEST(RendererLevelTest, AChunkGoesCoarseOnlyWhereTheChangeLooksSmallerThanAPixel)
{
    MeshChunk chunk;
    chunk.bounds = Bounds({0, 0, 100}, {32, 0, 32});  // flat ground, 84 to 116 m ahead along z
    chunk.levels = {{10, 30, 0.05f, {}, {}},          // close to the full piece
                    {40, 9, 0.5f, {}, {}},            // further off
                    {50, 3, 0.0f, {0, 0, 8}, {}}};    // exact in shape, blurs colours over 8 m along z
    // A length of one unit seen from distance d covers about 600 / d pixels, and a level is
    // acceptable while its change stays under one pixel.
    const float pixelsPerUnit = 600.0f;
    struct Case
    {
        const char* what;
        Vector3 eye;
        int level;  // -1: the chunk's own triangles
    };
    // From z = 0 the chunk starts 84 m away: an error of 0.05 is 0.05 * 600 / 84 = 0.36 pixels and
    // passes, while 0.5 gives 3.6 and does not. From 1000 m overhead 0.5 shrinks to 0.3 pixels,
    // but the blur of 8 m, seen from straight above, still spans 4.8.
    const Case cases[] = {
        {"eye over the chunk", {0, 0, 100}, -1},
        {"near: every level strays by pixels", {0, 2, 80}, -1},
        {"far and low: the blur lies along the line of sight", {0, 2, -1000}, 2},
        {"far overhead: the blur would show, the shape error would not", {0, 1000, 100}, 1},
        {"middle distance: only the closest level", {0, 2, 0}, 0},
    };
    for (const Case& c : cases)
    {
        // The result points into chunk.levels, so subtracting the start gives the level's index.
        // Null means that the chunk draws its own triangles.
        const MeshLevel* level = Renderer::CoarseLevel(chunk, c.eye, pixelsPerUnit);
        EXPECT_EQ(level ? static_cast<int>(level - chunk.levels.data()) : -1, c.level) << c.what;
    }
    // As wide as it is far: its ends lie at a steep angle to the line of sight that passes through its
    // middle, and the blur along z shows there.
    MeshChunk wide = chunk;
    // At an end, x = 1000 and z = 100, the view runs 1000 sideways for 1100 ahead. About 5.4 m of
    // the 8 m blur then lies across it, roughly 2.2 pixels at that distance, so level 2 is refused
    // and level 1 is taken.
    wide.bounds = Bounds({0, 0, 100}, {2000, 0, 32});
    const MeshLevel* level = Renderer::CoarseLevel(wide, {0, 2, -1000}, pixelsPerUnit);
    EXPECT_EQ(level ? static_cast<int>(level - wide.levels.data()) : -1, 1);
    chunk.levels.clear();
    EXPECT_EQ(Renderer::CoarseLevel(chunk, {0, 2, -1000}, pixelsPerUnit), nullptr) << "no levels";
}

TEST_F(RendererTest, RepeatedMeshesInOneMaterialDrawAsOneAndLookTheSame)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // A row of lit boxes, once sharing one material (one instanced draw) and once each with its own copy.
    auto draw = [&](bool shared, Image3& image, int& drawCalls)
    {
        // Each run starts from an empty scene, so that the boxes of the first run are not drawn
        // again in the second.
        Runtime::Shutdown();
        rendertest::BuildFixtureScene();
        const MeshPtr box = rendertest::Quad(-0.2f, -0.2f, 0.2f, 0.2f, 0, Color::White());
        auto material = Material::Create("Standard");
        material->color = Color(0.9f, 0.6f, 0.2f, 1.0f);
        for (int i = 0; i < 6; ++i)
        {
            // Equal in colour but a separate object, which is enough to keep the boxes from being
            // drawn together.
            auto own = Material::Create("Standard");
            own->color = material->color;
            GameObject* object = rendertest::MeshObject("Box", box, shared ? material : own);
            // The boxes are 0.4 wide and stand 0.5 apart, from x = -3 to -0.5, so they do not
            // overlap. Each has its own turn, from 0 to 100 degrees, so an instance drawn with
            // another's transform would show.
            object->GetTransform().SetPosition({-3.0f + 0.5f * static_cast<float>(i), 2.2f, -1});
            object->GetTransform().SetRotation(Quaternion::Euler(0, 20.0f * static_cast<float>(i), 0));
        }
        Runtime::RunFrames(2, 1.0f / 120.0f);
        renderer->Render(320, 240);
        drawCalls = renderer->LastStats().drawCalls;
        ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
    };
    Image3 single, instanced;
    int singleDraws = 0, instancedDraws = 0;
    draw(false, single, singleDraws);
    draw(true, instanced, instancedDraws);
    // Six draws become one, which saves five. The rest of the scene is the same in both runs.
    EXPECT_EQ(instancedDraws, singleDraws - 5);
    EXPECT_EQ(instanced.pixels, single.pixels);
    // Without this check, two images that both lacked the boxes would pass as equal. The colour is
    // the material's 0.9, 0.6, 0.2 times 255, with a wide tolerance for shading.
    EXPECT_GT(instanced.Count(0, 180, 160, 240, {230, 153, 51}, 60), 50) << "the boxes show";
}

// A content folder holding one RGB picture, the asset root while it lives.
struct ImageContent
{
    // The old root is saved before the new one is set. Whether the picture could be written is
    // only recorded here; each test asserts it afterwards, as gtest's ASSERT macros cannot be used
    // in a constructor.
    ImageContent(const std::string& prefix, const std::string& name, int width, int height,
                 const std::vector<uint8_t>& rgb)
        : oldRoot(AssetStore::ContentRoot())
    {
        const std::filesystem::path dir = testsupport::MakeTempDir(prefix);
        written = PngFile::Write((dir / name).string(), width, height, 3, rgb);
        AssetStore::SetContentRoot(dir);
    }
    // Runs on each way out of the test, including a failed ASSERT, so later tests find the root
    // they expect.
    ~ImageContent() { AssetStore::SetContentRoot(oldRoot); }
    // A copy would put the old root back when it died, while the original was still in use.
    ImageContent(const ImageContent&) = delete;
    ImageContent& operator=(const ImageContent&) = delete;

    std::filesystem::path oldRoot;
    bool written = false;
};

// An empty 64 x 64 scene with the main camera five units in front of the origin.
void FreshSceneWithCamera()
{
    Runtime::Shutdown();
    Input::Reset();
    // Set after the reset, which would undo it, and equal to the size these tests pass to Render.
    Input::State().SetScreenSize(64, 64);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -5});
    // Five units away, 60 degrees show 5 * tan(30) = 2.89 units to each side. A quad from -1 to 1
    // at z = 0 therefore covers about pixels 21 to 43 of 64: the middle is the quad and the
    // corners are sky.
    cameraObject->AddComponent<Camera>()->fieldOfView = 60;
}

// Each material is drawn with a program made for what it uses: what a program leaves out must not show.
TEST_F(RendererTest, EachKindOfMaterialShowsItsTextureColoursAndLight)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // All four texels are the same cyan, so the result does not depend on the quad's texture
    // coordinates.
    const ImageContent content("render-materials", "cyan.png", 2, 2,
                               {0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255, 255});
    ASSERT_TRUE(content.written);
    const Color green(0.2f, 0.6f, 0.4f, 1.0f);
    struct Case
    {
        const char* what;
        const char* shader;
        const char* texture;
        Color vertex;
    };
    // The vertex colour means something else in the last case: it holds splat weights. Its 1 in
    // green selects splatColors[2], which is the green of the case before, so the two must end up
    // in the same shade.
    const Case cases[] = {
        {"unlit vertex colour", "Unlit/Color", "", Color(1, 0.5f, 0, 1)},
        {"unlit texture times vertex colour", "Unlit/Color", "cyan.png", Color(1, 0.5f, 1, 1)},
        {"lit vertex colour", "Standard", "", green},
        {"splat weight 2 of five colours, lit", "Road/Splat", "", Color(0, 1, 0, 0)},
    };
    std::vector<Rgb> centre;
    for (const Case& c : cases)
    {
        // Each case gets a scene of its own, so the quad of the case before cannot cover this one.
        FreshSceneWithCamera();
        auto material = Material::Create(c.shader);
        material->texture = c.texture;
        material->splatColors = {Color::Black(), Color::Red(), green, Color::Blue(), Color::White()};
        MeshPtr quad = rendertest::Quad(-1, -1, 1, 1, 0, c.vertex);
        quad->normals.assign(4, Vector3(0.3f, 0.5f, -0.8f).Normalized());  // half turned from the sun
        rendertest::MeshObject("Quad", quad, material);
        renderer->Render(64, 64);
        Image3 image;
        ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
        centre.push_back(image.At(32, 32));
    }
    auto expect = [](const Rgb& got, const Rgb& want, const char* what)
    {
        EXPECT_NEAR(got.r, want.r, 1) << what;
        EXPECT_NEAR(got.g, want.g, 1) << what;
        EXPECT_NEAR(got.b, want.b, 1) << what;
    };
    expect(centre[0], {255, 128, 0}, cases[0].what);
    // Cyan (0, 255, 255) times (1, 0.5, 1) gives (0, 128, 255). A program that left out either
    // factor would miss this.
    expect(centre[1], {0, 128, 255}, cases[1].what);
    // Unshaded, the green would be 0.6 * 255 = 153. Only a difference is asked for, as the exact
    // shade is up to the lighting.
    EXPECT_GT(std::abs(centre[2].g - 153), 5) << cases[2].what << ": shaded, not the flat colour";
    EXPECT_GT(centre[2].g, centre[2].b) << cases[2].what;
    expect(centre[3], centre[2], cases[3].what);
}

TEST_F(RendererTest, AMeshHeldWithoutTextureCoordinatesGetsThemWhenItsMaterialGainsATexture)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // Red on the left, blue on the right: a quad that lost its coordinates would show one colour.
    const ImageContent content("render-late-texture", "halves.png", 2, 1, {255, 0, 0, 0, 0, 255});
    ASSERT_TRUE(content.written);
    FreshSceneWithCamera();
    auto material = Material::Create("Unlit/Color");
    MeshPtr quad = rendertest::Quad(-1, -1, 1, 1, 0, Color::White());
    // u runs from 0 on the left to 1 on the right, so each half of the quad shows one of the two
    // texels.
    quad->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    rendertest::MeshObject("Quad", quad, material);

    // Without a texture the mesh goes up without coordinates, which is the state this test starts
    // from.
    renderer->Render(64, 64);
    EXPECT_EQ(renderer->LastStats().meshUploads, 1);
    material->texture = "halves.png";
    renderer->Render(64, 64);
    EXPECT_EQ(renderer->LastStats().meshUploads, 1) << "sent again, with its coordinates";
    Image3 image;
    ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
    // Both points lie 8 pixels from the middle, inside the quad. Only the stronger channel is
    // compared, so some blending between the two texels does no harm.
    const Rgb left = image.At(24, 32);
    const Rgb right = image.At(40, 32);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);
    material->texture.clear();  // the coordinates stay: no upload for going back and forth
    renderer->Render(64, 64);
    material->texture = "halves.png";
    renderer->Render(64, 64);
    // The figure belongs to the last Render, the one where the texture had come back, and shows
    // that the coordinates were still held.
    EXPECT_EQ(renderer->LastStats().meshUploads, 0);
}

// The renderer keeps its list of what may be drawn from one frame to the next: each change below must
// still show in the very next frame.
TEST_F(RendererTest, EachFrameShowsWhatCameWentOrChangedActivitySinceTheLast)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    FreshSceneWithCamera();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* red = rendertest::MeshObject("Red", rendertest::Quad(-1, -1, 1, 1, 0, Color::Red()),
                                             Material::Create("Unlit/Color"));
    red->GetTransform().SetParent(&holder->GetTransform());
    // Filled in by one step and destroyed by the next, so the steps depend on running in the order
    // listed.
    GameObject* green = nullptr;
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::optional<Rgb> centre;  // none: the sky, as in the corner
    };
    // Each step changes one thing on top of those before it, and steps that hide the quad
    // alternate with steps that show one. A list left over from the previous frame would give the
    // wrong colour at the very next check.
    const Step steps[] = {
        {"shown", [] {}, Rgb{255, 0, 0}},
        {"its parent made inactive", [&] { holder->SetActive(false); }, std::nullopt},
        {"its parent active again", [&] { holder->SetActive(true); }, Rgb{255, 0, 0}},
        {"its renderer disabled", [&] { red->GetComponent<MeshRenderer>()->SetEnabled(false); },
         std::nullopt},
        {"its renderer enabled again", [&] { red->GetComponent<MeshRenderer>()->SetEnabled(true); },
         Rgb{255, 0, 0}},
        {"a nearer mesh added",
         [&]
         {
             // At z = -1 this quad is 4 units from the camera and the red one 5, so it covers the
             // red one completely.
             green = rendertest::MeshObject("Green", rendertest::Quad(-1, -1, 1, 1, -1, Color::Green()),
                                            Material::Create("Unlit/Color"));
         },
         Rgb{0, 255, 0}},
        {"the nearer mesh destroyed", [&] { Object::Destroy(green); }, Rgb{255, 0, 0}},
        {"a new parent made inactive",
         [&]
         {
             // The holder is still active here. Only the move under a parent that is already
             // inactive can hide the quad.
             GameObject* hidden = GameObject::Create("Hidden");
             hidden->SetActive(false);
             red->GetTransform().SetParent(&hidden->GetTransform());
         },
         std::nullopt},
    };
    for (const Step& step : steps)
    {
        step.change();
        Runtime::RunFrames(1, 1.0f / 120.0f);  // destruction takes effect at the end of the frame
        renderer->Render(64, 64);
        Image3 image;
        ASSERT_TRUE(renderer->ReadPixels(image.pixels, image.width, image.height));
        // The pixel at (2, 2) is outside both quads, so it supplies the sky colour without naming
        // it.
        ExpectColor(image, 32, 32, step.centre.value_or(image.At(2, 2)), 1, step.what);
    }
}

// The atlas's rows are emptied only as glyphs reach them: after a full atlas starts over, old glyphs
// still lie in the texture, and a label must not pick any of them up at its glyphs' edges.
TEST_F(RendererTest, ALabelDrawnAfterTheGlyphAtlasStartedOverLooksAsInAFreshAtlas)
{
    // Returns a bool because the caller decides what a failure means: the first run skips the
    // test, while the second must work since a context was available a moment before.
    const auto drawLabel = [&](bool fillAtlasFirst, Image3& image)
    {
        std::string error;
        if (!Open(true, error))
            return false;
        Input::State().SetScreenSize(320, 240);
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        Transform& canvas = canvasObject->GetTransform();
        rendertest::Widget<Image>("Backing", canvas, {0, 0}, {300, 200})->SetColor(Color::Black());
        // The fractional offset puts the letters' edges between pixels, so neighbouring texels are
        // blended in. That is where remains of old glyphs would be seen.
        auto* label = rendertest::Widget<Text>("Label", canvas, {3.3f, 1.7f}, {300, 200});
        label->fontSize = 37;
        label->SetText("Wig gly");
        Runtime::RunFrames(1, 1.0f / 120.0f);
        Font& font = *renderer->GetFont();
        // The glyph that starts the atlas over lands first in the emptied atlas; a fresh atlas gets it first
        // too, so the label's glyphs sit at the same places in both.
        char32_t first = U'A';
        int firstSize = 180;
        if (fillAtlasFirst)
        {
            const uint64_t generation = font.AtlasGeneration();
            // Asks for new glyphs until the atlas runs full and starts over, which its generation
            // number tells. 58 characters from A to z and 97 sizes from 120 to 216 have no common
            // factor, so no pair repeats within 58 * 97 = 5626 requests.
            for (int n = 0; font.AtlasGeneration() == generation; ++n)
            {
                first = static_cast<char32_t>(U'A' + n % 58);
                firstSize = 120 + n % 97;
                font.GetGlyph(first, firstSize);
                // Without these draws the old glyphs would never reach the texture, and there
                // would be nothing left in it for the label to pick up.
                if (n % 8 == 0)
                    renderer->Render(320, 240);  // the glyphs so far go into the texture
            }
        }
        else
            font.GetGlyph(first, firstSize);
        renderer->Render(320, 240);
        if (!renderer->ReadPixels(image.pixels, image.width, image.height))
            return false;
        // Taken down here in the same order as in TearDown, so that the second call starts with a
        // new context and a new atlas.
        renderer.reset();
        window.reset();
        Runtime::Shutdown();
        return true;
    };
    Image3 fresh;
    if (!drawLabel(false, fresh))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    ASSERT_GT(fresh.Count(0, 0, 320, 240, {255, 255, 255}, 40), 100) << "the label is drawn";
    // Makes sure that the comparison below covers grey edge pixels and not just solid letters.
    ASSERT_GT(fresh.Count(0, 0, 320, 240, {128, 128, 128}, 90), 20)
        << "the letters have soft edges, where neighbouring texels count";
    Image3 refilled;
    ASSERT_TRUE(drawLabel(true, refilled));
    // An exact match is required, because a single stray texel at a letter's edge is what this
    // test looks for.
    EXPECT_TRUE(refilled.pixels == fresh.pixels);
}

TEST_F(RendererTest, ScreenshotBeforeAnyFrameFailsWithAMessage)
{
    std::string error;
    if (!Open(true, error))
        GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    // Open has made the renderer but nothing has called Render, so there is no frame to save and
    // the call must report false.
    EXPECT_FALSE(renderer->Screenshot((ScreenshotDir() / "never.png").string()));
}

}  // namespace
