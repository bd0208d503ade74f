#include "platform/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/debug.h"
#include "platform/gui/gui_pass.h"
#include "platform/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_pixels.h"
#include "platform/render/sprite.h"
#include "platform/render/text_raster.h"
#include "platform/render/texture_cache.h"
#include "platform/render/turned_copies.h"
#include "platform/render/window_part.h"
#include "platform/render/window_title.h"

namespace {
struct DisplayState {
    bool open = false;
    bool headless = false;
    int width = Display::kViewWidth;
    int height = Display::kViewHeight;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Headless: the renderer draws straight into this surface.
    SDL_Surface* surface = nullptr;
    // Windowed: the game view is drawn into this target and letterboxed into the window on
    // Present, so the view keeps its pixel size whatever the window's size.
    SDL_Texture* view = nullptr;
    // The draw list's frame count when the view was last shown, and whether the window needs
    // it shown again regardless.
    uint64_t presented = 0;
    bool presentDue = true;
    // The window's back buffer still holds the last frame shown after a present, so a frame
    // drawn in part needs only that part copied into it again.
    bool keepsShownPixels = false;
    bool fullScreen = false;
    // Where the window last stood as an ordinary window; stays empty in a headless run.
    std::optional<WindowPlace> place;
};

DisplayState& S() {
    static DisplayState state;
    return state;
}

// Logs before closing, because the SDL calls in Close() could replace the error text. Returns
// false so that a failing step can end with "return Fail(...)".
bool Fail(const char* what) {
    Debug::LogError(std::string("Display: ") + what + ": " + SDL_GetError());
    Display::Close();
    return false;
}

// The game view's place in the window, scaled to fit and centred.
SDL_FRect Letterbox(int outputW, int outputH) {
    const auto& s = S();
    // The smaller ratio wins, so the whole view fits. A 1000x2000 view in a 1000x1000 output gets
    // scale min(1, 0.5) = 0.5: a 500x1000 box at x = 250, y = 0.
    const float scale = std::min(static_cast<float>(outputW) / static_cast<float>(s.width),
                                 static_cast<float>(outputH) / static_cast<float>(s.height));
    const float w = static_cast<float>(s.width) * scale;
    const float h = static_cast<float>(s.height) * scale;
    return {(static_cast<float>(outputW) - w) / 2, (static_cast<float>(outputH) - h) / 2, w, h};
}

// Window (or normalised touch) pixels, origin top-left → screen pixels, origin bottom-left.
Vector2 ToScreen(Vector2 window) {
    const Vector2 view = Display::WindowToView(window);
    return {view.x, static_cast<float>(S().height) - view.y};
}

Vector2 MousePoint(int x, int y) {
    // The centre of the pixel under the pointer.
    return ToScreen({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

// SDL gives finger positions as 0 to 1 across the window. They are scaled by the window's size,
// not the renderer's output size, because WindowToView() measures in the same units. Without a
// window the view's size stands in.
Vector2 FingerPoint(const SDL_TouchFingerEvent& finger) {
    int w = S().width;
    int h = S().height;
    if (S().window != nullptr) SDL_GetWindowSize(S().window, &w, &h);
    return ToScreen({finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)});
}

// Gives KeyCode::None for keys the game does not know, which PumpEvents() then drops. The Android
// back button acts as Escape.
KeyCode KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            break;
    }
    // SDL's letter codes are consecutive, and KeyCode's must be too, in the same order: SDLK_c is
    // 2 past SDLK_a and so becomes the second code after KeyCode::A.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::None;
}

std::vector<WindowPlace> UsableDisplays() {
    std::vector<WindowPlace> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        // A display whose bounds cannot be read is left out, so positions in the result need not
        // match SDL's display indices.
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return displays;
}

// The window's own place, unless it is full screen, maximised or minimised.
void RememberPlace() {
    auto& s = S();
    if (s.window == nullptr) return;
    constexpr Uint32 kNotItsPlace =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
    // In these states the position and size are not the ones to return to, so the place remembered
    // earlier stays as it is.
    if ((SDL_GetWindowFlags(s.window) & kNotItsPlace) != 0) return;
    WindowPlace place;
    SDL_GetWindowPosition(s.window, &place.x, &place.y);
    SDL_GetWindowSize(s.window, &place.width, &place.height);
    s.place = place;
}

void ReportWindowEvent(Uint8 event) {
    using Application::WindowEvent;
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            Application::OnWindowEvent(WindowEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            Application::OnWindowEvent(WindowEvent::Hidden);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Application::OnWindowEvent(WindowEvent::Restored);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            Application::OnWindowEvent(WindowEvent::Shown);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::OnWindowEvent(WindowEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberPlace();
            break;
        default:
            break;
    }
}

// The window manager's picture of the window (title bar, task bar, switcher), rastered once from
// the SVG at a size they scale down well.
void SetIcon(const std::string& path) {
    constexpr int kIconSize = 128;
    const Sprite* icon = Sprite::Load(path);
    if (!icon->valid() || !icon->isSvg()) return;
    SDL_RWops* rw =
        SDL_RWFromConstMem(icon->bytes().data(), static_cast<int>(icon->bytes().size()));
    // This loader leaves the stream open.
    SDL_Surface* image = IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize);
    SDL_RWclose(rw);
    if (image == nullptr) {
        Debug::LogWarning("Display: cannot raster the window icon " + path + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(S().window, image);
    SDL_FreeSurface(image);
}

// Mesa's software GL on X shows a frame by copying its back buffer into the window, and the
// buffer keeps its pixels; a GPU's swap may hand back any older buffer. There, copying the whole
// view into the window costs more than all the drawing of a frame that changed a little.
bool KeepsShownPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl" ||
        std::string_view(SDL_GetCurrentVideoDriver()) != "x11")
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) return false;
    const std::string_view rasteriser(reinterpret_cast<const char*>(name));
    return rasteriser.find("llvmpipe") != std::string_view::npos ||
           rasteriser.find("softpipe") != std::string_view::npos;
}

bool OpenWindow(const DisplayConfig& config) {
    auto& s = S();
    // Fit the portrait view into the desktop's usable area, leaving room for the title bar.
    SDL_Rect usable{0, 0, config.width, config.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale =
        std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(config.width),
                  static_cast<float>(usable.h) * 0.92f / static_cast<float>(config.height)});
    WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                      std::max(1, static_cast<int>(static_cast<float>(config.width) * scale)),
                      std::max(1, static_cast<int>(static_cast<float>(config.height) * scale))};
    if (config.place) {
        if (auto kept = PlaceOnDesktop(*config.place, UsableDisplays(), place.width / 3,
                                       place.height / 3)) {
            place = *kept;
        }
    }
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | (config.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    s.window =
        SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (s.window == nullptr) return Fail("cannot open the window");
    s.fullScreen = config.fullScreen;
    RememberPlace();
    s.renderer = SDL_CreateRenderer(
        s.window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (s.renderer == nullptr) {
        Debug::LogWarning(std::string("Display: no accelerated renderer (") + SDL_GetError() +
                          "), using the software renderer");
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (s.renderer == nullptr) return Fail("cannot create a renderer");
    s.keepsShownPixels = KeepsShownPixels(s.renderer);
    // After the renderer: a GL renderer makes SDL create the X window anew, without these.
    WindowTitle::Set(s.window, config.title);
    if (!config.icon.empty()) SetIcon(config.icon);
    SDL_SetWindowMinimumSize(s.window, Display::kMinWindowWidth, Display::kMinWindowHeight);
    s.view = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               config.width, config.height);
    if (s.view == nullptr) return Fail("cannot create the game view");
    SDL_SetRenderTarget(s.renderer, s.view);
    return true;
}

bool OpenHeadless(const DisplayConfig& config) {
    auto& s = S();
    // ARGB8888 matches the textures SDL_image and SDL_ttf hand back, the fast blit path.
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (s.surface == nullptr) return Fail("cannot create the off-screen surface");
    // The renderer draws into the surface without owning it, so the surface must outlive it;
    // Close() frees them in that order.
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    if (s.renderer == nullptr) return Fail("cannot create the software renderer");
    return true;
}
}  // namespace

// Finds out whether a window could be seen by starting SDL video briefly and looking at the driver
// it settles on. It leaves the video subsystem as it was, apart from the driver hint it may have
// set.
bool Display::ScreenFound() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return value != nullptr && value[0] != '\0';
    };
    // A driver named in the environment is taken at its word, without a trial start.
    if (set("SDL_VIDEODRIVER")) return true;
    // Without a desktop session only the console's own driver can show a window; the desktop
    // drivers would each print a complaint on the way to the fallbacks.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Copied into a string before the subsystem quits, because the name belongs to the running
    // driver.
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // These drivers start successfully without showing anything, so a successful start alone does
    // not prove there is a screen.
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

bool Display::Open(const DisplayConfig& config) {
    Close();
    auto& s = S();
    s.headless = config.headless;
    s.width = config.width;
    s.height = config.height;
    s.fullScreen = config.fullScreen;
    if (config.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Touches arrive as finger events; SDL must not also turn them into mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The click that brings the window to the front is a click on what it lands on.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The software renderer draws into the window's own pixels; SDL would otherwise send them
    // through a GL texture each frame, which without a GPU costs more than the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail("cannot start SDL video");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Fail("cannot start SDL_image");
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return Fail("cannot start SDL_ttf");
    if (!(config.headless ? OpenHeadless(config) : OpenWindow(config))) return false;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    DrawList::Reset();
    s.open = true;
    return true;
}

bool Display::isOpen() {
    return S().open;
}

bool Display::isHeadless() {
    return S().headless;
}

// Null while the display is closed. Reopening creates a new renderer, so a pointer kept across
// Open() or Close() dangles.
SDL_Renderer* Renderer::Native() {
    return S().renderer;
}

// Usable without an open display: it gives the default size before the first Open() and the last
// size after Close(), so a camera can compute its aspect at any time.
Vector2 Display::ViewSize() {
    return {static_cast<float>(S().width), static_cast<float>(S().height)};
}

Vector2 Display::WindowToView(Vector2 window) {
    auto& s = S();
    // Without a window, points are already in view pixels.
    if (s.window == nullptr) return window;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    const SDL_FRect box = Letterbox(w, h);
    // A window without area would make the division below divide by zero.
    if (box.w <= 0 || box.h <= 0) return window;
    // Undoes the letterbox. With a 1000-wide view in a box at x = 250 that is 500 wide, window x
    // 500 becomes (500 - 250) * 1000 / 500 = 500, the middle. Points on the bars are not clamped
    // and come out negative or beyond the view's size.
    return {(window.x - box.x) * static_cast<float>(s.width) / box.w,
            (window.y - box.y) * static_cast<float>(s.height) / box.h};
}

// Empties SDL's queue and returns false once a quit request was in it; events queued behind the
// request are still handled.
bool Display::PumpEvents() {
    bool running = true;
    // "?" comes as typed text, which has no release of its own: it is let go a frame later.
    static bool questionHeld = false;
    // Released before polling, so the key stays down for the whole frame between two calls, and a
    // "?" typed in this call can press it again.
    if (questionHeld) InputFeed::KeyUp(KeyCode::Question);
    questionHeld = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            // The mouse cases skip events that SDL made up from touches, which arrive as finger
            // events as well. Only button 1, the left one, presses and releases.
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    InputFeed::MoveTo(MousePoint(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == 1)
                    InputFeed::Press(MousePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == 1)
                    InputFeed::Release(MousePoint(event.button.x, event.button.y));
                break;
            case SDL_FINGERDOWN:
                InputFeed::Press(FingerPoint(event.tfinger));
                break;
            case SDL_FINGERMOTION:
                InputFeed::MoveTo(FingerPoint(event.tfinger));
                break;
            case SDL_FINGERUP:
                InputFeed::Release(FingerPoint(event.tfinger));
                break;
            case SDL_TEXTINPUT:
                GuiPass::AddInputText(event.text.text);
                if (std::string_view(event.text.text) == "?") {
                    InputFeed::KeyDown(KeyCode::Question);
                    questionHeld = true;
                }
                break;
            case SDL_KEYDOWN:
                // Held, backspace repeats as in any text field.
                if (event.key.keysym.sym == SDLK_BACKSPACE) GuiPass::Backspace();
                // Key repeat is dropped for game keys, so holding one gives a single KeyDown until
                // it is released.
                if (event.key.repeat == 0) {
                    const KeyCode key = KeyFor(event.key.keysym.sym);
                    if (key != KeyCode::None) InputFeed::KeyDown(key);
                }
                break;
            case SDL_KEYUP: {
                const KeyCode key = KeyFor(event.key.keysym.sym);
                if (key != KeyCode::None) InputFeed::KeyUp(key);
                break;
            }
            case SDL_WINDOWEVENT:
                ReportWindowEvent(event.window.event);
                // Uncovered, resized or shown again: the window's pixels are gone.
                S().presentDue = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // After a reset the contents of render targets are lost, so the draw list must not
                // count on what it drew before.
                DrawList::Reset();
                S().presentDue = true;
                break;
            default:
                break;
        }
    }
    return running;
}

void Display::WaitForEvent(int milliseconds) {
    // Passing null leaves the event in the queue for the next PumpEvents(). Zero or a negative
    // time returns at once; SDL would otherwise take -1 as waiting without limit.
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Display::Present() {
    auto& s = S();
    if (!s.open) return;
    DrawList::Submit();
    if (DrawList::drawnFrames() == s.presented && !s.presentDue) return;
    const bool inPart = s.keepsShownPixels && !s.presentDue &&
                        DrawList::drawnFrames() == s.presented + 1 &&
                        DrawList::lastDamage().has_value();
    s.presented = DrawList::drawnFrames();
    s.presentDue = false;
    if (s.headless) {
        SDL_RenderPresent(s.renderer);
        return;
    }
    SDL_SetRenderTarget(s.renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    const SDL_FRect box = Letterbox(w, h);
    // At its own size the view needs no filtering, which costs a software GL a third of a core.
    const bool exact = box.w == static_cast<float>(s.width) &&
                       box.h == static_cast<float>(s.height) && box.x == std::floor(box.x) &&
                       box.y == std::floor(box.y);
    SDL_SetTextureScaleMode(s.view, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (inPart) {
        for (const SDL_Rect& changed : *DrawList::lastDamage()) {
            const WindowPart part = WindowPartOf(changed, s.width, s.height, box);
            SDL_RenderCopyF(s.renderer, s.view, &part.source, &part.target);
        }
    } else {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, SdlPixels::kOpaqueBlack.a);
        SDL_RenderClear(s.renderer);
        SDL_RenderCopyF(s.renderer, s.view, nullptr, &box);
    }
    SDL_RenderPresent(s.renderer);
    SDL_SetRenderTarget(s.renderer, s.view);
}

bool Display::SaveScreenshot(const std::string& path) {
    auto& s = S();
    if (!s.open) {
        Debug::LogError("Display: no display to take a screenshot of");
        return false;
    }
    // SDL batches draw calls; they have to be carried out before the headless surface is read
    // directly.
    SDL_RenderFlush(s.renderer);
    int result = 0;
    if (s.headless) {
        result = IMG_SavePNG(s.surface, path.c_str());
    } else {
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot == nullptr) {
            result = -1;
        } else {
            // Reads the current target, which between frames is the game view, so the image has
            // the view's own size without bars or window scaling.
            result = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch);
            // Saves only if the pixels could be read; the surface is freed in either case, and
            // both failures end in the same log line below.
            if (result == 0) result = IMG_SavePNG(shot, path.c_str());
            SDL_FreeSurface(shot);
        }
    }
    if (result != 0) {
        Debug::LogError("Display: cannot write the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Display::SetTitle(const std::string& title) {
    if (S().window != nullptr) WindowTitle::Set(S().window, title);
}

void Display::SetFullScreen(bool on) {
    auto& s = S();
    if (on == s.fullScreen) return;
    if (s.window != nullptr) {
        // Must precede the switch, because RememberPlace() ignores a window that is already full
        // screen.
        if (on) RememberPlace();
        if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Debug::LogWarning(std::string("Display: cannot change to ") +
                              (on ? "full screen" : "a window") + ": " + SDL_GetError());
            // The flag keeps its old value, so isFullScreen() still tells what the window really
            // is and a later call can try again.
            return;
        }
        // Back where it was, whatever the desktop did with it meanwhile.
        if (!on && s.place) {
            SDL_SetWindowSize(s.window, s.place->width, s.place->height);
            SDL_SetWindowPosition(s.window, s.place->x, s.place->y);
        }
    }
    // Without a window only the flag changes.
    s.fullScreen = on;
    s.presentDue = true;
}

bool Display::isFullScreen() {
    return S().fullScreen;
}

std::optional<WindowPlace> Display::windowPlace() {
    return S().place;
}

void Display::ShowStartError(const std::string& title, const std::string& message) {
    // SDL accepts a null parent window and needs no video subsystem for this, so the message can
    // be shown even after Open() failed and closed everything.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), S().window);
}

void Display::Close() {
    auto& s = S();
    // Textures and fonts belong to this renderer; drop them before it goes.
    TextureCache::Clear();
    TextRaster::ClearFonts();
    TurnedCopies::Clear();
    if (s.view != nullptr) SDL_DestroyTexture(s.view);
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    if (s.surface != nullptr) SDL_FreeSurface(s.surface);
    if (s.window != nullptr) {
        SDL_DestroyWindow(s.window);
        // Its hiding is queued as it goes; read later, it would pause a display opened after it.
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    DrawList::Forget();
    const int width = s.width;
    const int height = s.height;
    s = DisplayState{};
    s.width = width;
    s.height = height;
}
