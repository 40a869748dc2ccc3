/*
 * Opens and runs one SDL window: Create starts SDL's video part, makes the window and its GL
 * context, and undoes the finished steps when a later one fails. Poll measures the window, then
 * empties SDL's event queue into InputState and Runtime calls. SDL's window coordinates have y
 * down and may be coarser than drawable pixels, so conversions both ways rest on width_, height_
 * and pointScale_, which UpdateSize keeps current. The Post methods build events for that same
 * queue, so their input passes through the same filters and conversions in Poll as real input.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/render/GlFunctions.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine
{

namespace
{

// Works from scancodes, which name a key's place on the keyboard and not the letter its layout
// prints there. Poll drops the events of keys that give nullopt, and PostKey searches this mapping
// backwards.
std::optional<Key> KeyOf(SDL_Scancode code)
{
    // Needs Key's letters to follow each other without gaps, as SDL's do: SDL_SCANCODE_C lies 2
    // past SDL_SCANCODE_A and so becomes Key::A + 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL puts 0 after 9, so the range stops at 9 and 0 has its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    switch (code)
    {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

// SDL numbers left, middle and right 1, 2 and 3, while the input side takes 0 for left, 1 for
// right and 2 for middle, so subtracting one would swap the last two. Poll ignores a button that
// gives -1.
int ButtonOf(uint8_t sdlButton)
{
    switch (sdlButton)
    {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool alive = false;  // one window at a time: SDL's video state is global

}  // namespace

void Window::FitToUsableArea(int& width, int& height, int usableWidth, int usableHeight)
{
    if (width <= 0 || height <= 0 || usableWidth <= 0 || usableHeight <= 0)
        return;
    // The tightest limit applies to both sides, which keeps the aspect. For 1280 x 720 on a usable
    // 1366 x 768, the height allows 0.9 * 768 / 720 = 0.96 and the width slightly more, so the
    // result is 1228 x 691 after truncation.
    const double scale = std::min({1.0, kMaxDisplayShare * usableWidth / static_cast<double>(width),
                                   kMaxDisplayShare * usableHeight / static_cast<double>(height)});
    if (scale >= 1.0)
        return;
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

std::string Window::VideoDriverFor(const Settings& settings)
{
    if (settings.offscreen)
        return "offscreen";
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    return display && *display ? "x11" : "wayland";
}

std::unique_ptr<Window> Window::Create(const Settings& settings, std::string& error)
{
    if (alive)
    {
        error = "a window is already open";
        return nullptr;
    }
    const SdlFunctions* sdl = SdlLibrary::Get(error);
    if (!sdl)
        return nullptr;
    const std::string driver = VideoDriverFor(settings);
    // The final 1 overwrites a value inherited from the environment. SDL reads the variable while
    // its video part starts, so this must come before SDL_InitSubSystem.
    sdl->SDL_setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("SDL video (") + driver + "): " + sdl->SDL_GetError();
        return nullptr;
    }
    // GL attributes apply to windows and contexts made after them, so they are set before
    // SDL_CreateWindow.
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A shown window gets a depth buffer, for the renderer to draw into it directly; a hidden one only
    // carries the context (the renderer draws into an image of its own), where it would be memory for
    // nothing.
    sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.offscreen ? 0 : 24);

    int width = settings.width;
    int height = settings.height;
    SDL_Rect usable{};
    if (!settings.offscreen && settings.fitDisplay && sdl->SDL_GetDisplayUsableBounds(0, &usable) == 0)
    {
        FitToUsableArea(width, height, usable.w, usable.h);
        if (width != settings.width || height != settings.height)
            Log::Info("Window: {0} x {1} does not fit the display's {2} x {3}; opened at {4} x {5}",
                      settings.width, settings.height, usable.w, usable.h, width, height);
    }
    std::unique_ptr<Window> window(new Window());
    window->sdl_ = sdl;
    window->offscreen_ = settings.offscreen;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    window->window_ = sdl->SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window_)
    {
        error = std::string("SDL window (") + driver + "): " + sdl->SDL_GetError();
        sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = sdl->SDL_GL_CreateContext(window->window_);
    if (!window->context_)
    {
        error = std::string("OpenGL 3.3 core context (") + driver + "): " + sdl->SDL_GetError();
        sdl->SDL_DestroyWindow(window->window_);
        // Cleared because the unique_ptr runs the destructor on return, which would otherwise
        // destroy the window and stop SDL's video part a second time.
        window->window_ = nullptr;
        sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!LoadGlFunctions(sdl->SDL_GL_GetProcAddress, error))
    {
        error = "OpenGL 3.3 core context (" + driver + "): " + error;
        sdl->SDL_GL_DeleteContext(window->context_);
        window->context_ = nullptr;
        sdl->SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
        sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    alive = true;
    // An offscreen window skips the call by short circuit. A refused interval does not stop the
    // window from opening.
    if (!settings.offscreen && sdl->SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
        Log::Info("Window: no vsync on this display; frames are paced by the frame rate");
    int w = 0;
    int h = 0;
    sdl->SDL_GL_GetDrawableSize(window->window_, &w, &h);
    window->width_ = w > 0 ? w : width;
    window->height_ = h > 0 ? h : height;
    Log::Info("Window: {0} x {1} through the {2} driver", window->width_, window->height_, driver);
    return window;
}

// The context goes before its window, and the window before the video part it lives in. A Window
// that Create gave up on has both pointers null, so nothing is undone twice.
Window::~Window()
{
    if (context_)
        sdl_->SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_)
        sdl_->SDL_DestroyWindow(window_);
    if (window_)
    {
        sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
        alive = false;
    }
}

void Window::MakeCurrent()
{
    sdl_->SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::SwapBuffers()
{
    sdl_->SDL_GL_SwapWindow(window_);
}

// Reads through the current GL context, so this window's must be current. Without a known size it
// returns false and leaves the outputs untouched.
bool Window::ReadBackBuffer(std::vector<uint8_t>& rgb, int& width, int& height)
{
    if (width_ <= 0 || height_ <= 0)
        return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    width = width_;
    height = height_;
    rgb.resize(static_cast<size_t>(width_) * height_ * 3);
    // Flips the rows and drops alpha: with height_ 720, output row 0 comes from GL row 719.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<size_t>(y) * width_ + x) * 3 + c] =
                    rgba[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4 +
                         c];  // GL: bottom row first
    return true;
}

void Window::UpdateSize(InputState& state)
{
    // Both sizes are needed because their ratio is pointScale_: a drawable 2560 wide in a window
    // 1280 wide gives 2.0. The ratio of the widths serves both axes.
    int w = 0;
    int h = 0;
    sdl_->SDL_GL_GetDrawableSize(window_, &w, &h);
    int ww = 0;
    int wh = 0;
    sdl_->SDL_GetWindowSize(window_, &ww, &wh);
    // A drawable without area keeps the last good size and scale, so conversions go on working
    // with those.
    if (w <= 0 || h <= 0)
        return;
    width_ = w;
    height_ = h;
    pointScale_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    if (state.ScreenWidth() != w || state.ScreenHeight() != h)
        state.SetScreenSize(w, h);
}

namespace
{
// Input pixels (y up, drawable size) to window coordinates (y down, window size).
void ToWindowPoint(Vector2 pixels, int height, float pointScale, int& x, int& y)
{
    // Undoes toPixels in Poll. With height 1440 and scale 2, pixel (200, 1239) gives x = 200 / 2 =
    // 100 and y = (1439 - 1239) / 2 = 100, which toPixels turns back into (200, 1239). SDL's mouse
    // coordinates are whole numbers, hence the rounding.
    const float scale = pointScale > 0.0f ? pointScale : 1.0f;
    x = static_cast<int>(std::lround(pixels.x / scale));
    y = static_cast<int>(std::lround((static_cast<float>(height) - 1.0f - pixels.y) / scale));
}
}  // namespace

void Window::PostPointerMove(Vector2 pixels)
{
    // Zeroing leaves motion.which at 0, which is not SDL_TOUCH_MOUSEID, so Poll does not discard
    // the event as touch-made.
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = sdl_->SDL_GetWindowID(window_);
    ToWindowPoint(pixels, height_, pointScale_, event.motion.x, event.motion.y);
    sdl_->SDL_PushEvent(&event);
}

// Needs no PostPointerMove first: the event carries its position, and Poll moves the pointer there
// before it injects the button.
void Window::PostPointerButton(Vector2 pixels, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = sdl_->SDL_GetWindowID(window_);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    ToWindowPoint(pixels, height_, pointScale_, event.button.x, event.button.y);
    sdl_->SDL_PushEvent(&event);
}

void Window::PostKey(Key key, bool down)
{
    // The lowest scancode that KeyOf maps to the key wins; for Key::Enter that is the main Return
    // key, ahead of the keypad's. Scancodes giving nullopt compare unequal to any key and are
    // passed over.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    {
        const auto scancode = static_cast<SDL_Scancode>(code);
        if (KeyOf(scancode) != key)
            continue;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = sdl_->SDL_GetWindowID(window_);
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sdl_->SDL_GetKeyFromScancode(scancode);
        sdl_->SDL_PushEvent(&event);
        return;
    }
    Log::Warning("Window: no key of this keyboard gives key {0}", static_cast<int>(key));
}

void Window::Poll(InputState& state)
{
    UpdateSize(state);
    // Window coordinates have y down from the top; input wants pixels with y up from the bottom.
    auto toPixels = [&](float x, float y)
    {
        return Vector2(x * pointScale_, static_cast<float>(height_) - 1.0f - y * pointScale_);
    };
    SDL_Event event;
    while (sdl_->SDL_PollEvent(&event))
    {
        switch (event.type)
        {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event)
                {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // A resize in mid-queue applies at once, so later events of the same Poll
                        // are converted with the new size.
                        UpdateSize(state);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Releases made while another window has the focus may not arrive here, so
                        // whatever is held is let go now and does not stay pressed.
                        state.ReleaseAll();
                        Runtime::SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Runtime::SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Runtime::SetPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Runtime::SetPause(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    state.InjectMousePosition(
                        toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && ButtonOf(event.button.button) >= 0)
                {
                    // Position before button, so that the press counts where it happened and not
                    // at the last motion.
                    state.InjectMousePosition(
                        toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                    state.InjectMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends repeated key-down events; those are skipped, so a press is
                // injected once.
                if (event.key.repeat == 0)
                    if (std::optional<Key> key = KeyOf(event.key.keysym.scancode))
                        state.InjectKey(*key, event.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                state.InjectText(event.text.text);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            {
                const int64_t sdlId = event.tfinger.fingerId;
                // Ids count up in the order fingers land. With 1 and 2 down, lifting 1 does not
                // free its id: the next finger gets 3. The count returns to 1 once all fingers are
                // up.
                if (event.type == SDL_FINGERDOWN)
                    fingers_[sdlId] = nextFinger_++;
                auto it = fingers_.find(sdlId);
                // A finger whose landing was not seen has no id, so its moves and its lift are
                // dropped.
                if (it == fingers_.end())
                    break;
                // SDL gives finger positions as fractions of the window. Dividing by pointScale_
                // cancels the multiplication in toPixels: 0.5 on a drawable 2560 wide at scale 2
                // becomes 640, then pixel 1280.
                const Vector2 at = toPixels(event.tfinger.x * static_cast<float>(width_) / pointScale_,
                                            event.tfinger.y * static_cast<float>(height_) / pointScale_);
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                state.InjectTouch(it->second, phase, at);
                if (event.type == SDL_FINGERUP)
                    fingers_.erase(it);
                if (fingers_.empty())
                    nextFinger_ = 1;
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
