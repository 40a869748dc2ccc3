// Window: the SDL2 window with its OpenGL 3.3 core context; turns the window's events into input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

struct SDL_Window;

namespace engine
{

struct SdlFunctions;

// SDL_VIDEODRIVER is set before SDL starts: "offscreen" (EGL, no display needed) for an offscreen
// window, else "x11" when DISPLAY is set and "wayland" otherwise. Register it with Input::AddBackend:
// each poll passes mouse, keys, text, touches, the screen size, focus and minimise on.
class Window : public IInputBackend
{
public:
    struct Settings
    {
        std::string title = "Hillshot";
        int width = 1280;  // (pixels)
        int height = 720;
        bool offscreen = false;
        bool fitDisplay = true;  // a visible window shrinks to fit the display's usable area
        bool vsync = true;       // visible windows only
    };

    // nullptr, with the reason in `error`, when SDL, the window or the GL context cannot be made. Only
    // one window at a time.
    static std::unique_ptr<Window> Create(const Settings& settings, std::string& error);
    // The largest size of the same aspect as width x height that is no larger than asked and no larger
    // than kMaxDisplayShare of the usable area; asked as is when the area is unknown (0 or less).
    static void FitToUsableArea(int& width, int& height, int usableWidth, int usableHeight);
    static constexpr float kMaxDisplayShare = 0.9f;
    // The video driver Create picks for these settings.
    static std::string VideoDriverFor(const Settings& settings);
    ~Window() override;

    void Poll(InputState& state) override;
    bool CloseRequested() const { return closeRequested_; }
    void SwapBuffers();
    void MakeCurrent();
    // What the window's back buffer holds now (before SwapBuffers): rows top first, 3 bytes per pixel.
    bool ReadBackBuffer(std::vector<uint8_t>& rgb, int& width, int& height);

    // Posts what a hand on the mouse or keyboard would to the platform's event queue; the next Poll reads
    // it as it reads the real thing. Points are input pixels (y up from the bottom).
    void PostPointerMove(Vector2 pixels);
    void PostPointerButton(Vector2 pixels, bool down);
    void PostKey(Key key, bool down);

    int Width() const { return width_; }  // drawable size (pixels)
    int Height() const { return height_; }
    bool Offscreen() const { return offscreen_; }

private:
    Window() = default;
    void UpdateSize(InputState& state);

    const SdlFunctions* sdl_ = nullptr;  // the platform library, loaded by Create
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float pointScale_ = 1.0f;  // drawable pixels per window coordinate (HiDPI)
    bool offscreen_ = false;
    bool closeRequested_ = false;
    std::unordered_map<int64_t, int> fingers_;  // SDL finger id -> our small finger id
    int nextFinger_ = 1;                        // finger 0 is the mouse
};

}  // namespace engine
