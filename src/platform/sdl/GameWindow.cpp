/*
 * Runs the game in an SDL window: once the window, renderer and scene exist, a loop handles input,
 * steps the engine and draws a frame until the engine is asked to quit. Frames are drawn either
 * directly by the SDL renderer or by a GPU renderer whose picture is uploaded to a texture and
 * copied to the window. If the GPU path cannot be set up, drawing stays on SDL from then on. The
 * scene is created last when opening, so running or presenting after a failed start does nothing.
 */
#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/sdl/InputMapping.h"
#include "platform/gl/GlWorldRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SurfacePixels.h"

namespace {
constexpr float kMaxFrameSeconds = 0.1f;  // a long stall (dragging the window) is not a huge step
constexpr int kFallbackFrameRate = 60;
}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<GlWorldRenderer> gpu;
    // Window-sized texture that receives the GPU's pixels; null when SDL draws the frame itself.
    SDL_Texture* gpuPicture = nullptr;
    // A copy, because the gpu flag is cleared here when that path fails.
    WindowSettings settings;
    bool vsync = false;
    bool paused = false;
    bool videoStarted = false;
    bool screenshotAsked = false;
    // Meaningful only while fingerDown is true.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool mouseDown = false;

    // Tears down in reverse order of dependence: the scene may still point at the GPU overlay and
    // uses the SDL renderer, the texture belongs to that renderer, and the renderer to the window.
    // Each step checks its handle, so a partly completed Open is cleaned up too.
    ~Impl() {
        scene.reset();
        gpu.reset();
        if (gpuPicture) SDL_DestroyTexture(gpuPicture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Measures in output pixels, which can exceed the window's own units on a high-DPI display. A
    // failed or zero-sized query keeps the last good size.
    void UpdateScreenSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            Screen::width = w;
            Screen::height = h;
        }
    }

    // Mouse events use window units while Screen counts pixels, so both sizes are passed on; a
    // window 400 units wide may have an output of 800 pixels.
    Vector2 MouseToScreen(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return InputMapping::WindowToScreen(static_cast<float>(x), static_cast<float>(y), ww, wh,
                                            Screen::width, Screen::height);
    }

    // Drops repeats, so losing focus and then being minimised tells the engine once.
    void SetPaused(Engine& engine, bool p) {
        if (p == paused) return;
        paused = p;
        engine.SetApplicationPaused(p);
    }

    void SaveScreenshot() {
        // An empty folder turns screenshots off.
        if (settings.screenshotFolder.empty()) return;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
            PixelImage picture = CopySurfacePixels(s);
            // Alpha is every fourth byte from index 3; setting it to 255 makes the file opaque
            // whatever drawing left there.
            for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
            const auto file =
                settings.screenshotFolder / ("screenshot-" + std::to_string(SDL_GetTicks64()) + ".png");
            if (picture.SavePng(file)) Log::Info("Screenshot written: " + file.string());
        }
        SDL_FreeSurface(s);
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() = default;

bool GameWindow::paused() const {
    return impl_->paused;
}

// On failure it returns false and leaves what was already created to the destructor of Impl.
bool GameWindow::Open(const WindowSettings& settings) {
    impl_->settings = settings;
    // The driver hint has to be set before video starts, and only applies when the environment
    // names neither a driver nor a display.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        Log::Info("No display: the window runs on the dummy video driver");
    }
    // Touches arrive as touches; the mouse events SDL makes up from them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window could not start: ") + SDL_GetError());
        return false;
    }
    // Set at once, so that a later failure still shuts the subsystem down.
    impl_->videoStarted = true;
    impl_->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        Log::Error(std::string("Window could not open: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(impl_->window, 180, 320);
    impl_->renderer =
        SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // True only if the accelerated renderer, asked to sync, was created; Run paces the frames
    // itself otherwise.
    impl_->vsync = impl_->renderer != nullptr;
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        Log::Error(std::string("Renderer could not start: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0)
        Log::Info(std::string("Window open on ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name);
    // Gives the engine's first step a real pixel size, since Present comes after it.
    impl_->UpdateScreenSize();
    // With the GPU, textures keep their pixels for each GPU renderer the window's size makes.
    impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer, settings.gpu);
    return true;
}

void GameWindow::ProcessEvents(Engine& engine) {
    Impl& w = *impl_;
    // Text input (and a touch screen's keyboard) is on only while a text field has focus.
    if (Input::textInputWanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Input::textInputWanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                w.SetPaused(engine, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                w.SetPaused(engine, false);
                break;
            case SDL_WINDOWEVENT:
                // Losing focus pauses just as going to the background does. The loop goes on
                // stepping and drawing; the engine is merely told.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    w.SetPaused(engine, true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED)
                    w.SetPaused(engine, false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    w.UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    !w.fingerDown) {
                    w.mouseDown = true;
                    Input::PointerDown(w.MouseToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement is passed on only while the button is held, so there is no hover.
                if (e.motion.which != SDL_TOUCH_MOUSEID && w.mouseDown)
                    Input::PointerMove(w.MouseToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // Needs the matching press, so releasing a button whose press was ignored because
                // a finger led sends nothing.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                    w.mouseDown) {
                    w.mouseDown = false;
                    Input::PointerUp(w.MouseToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                // One pointer: the first finger down leads until it lifts.
                if (!w.fingerDown && !w.mouseDown) {
                    w.fingerDown = true;
                    w.finger = e.tfinger.fingerId;
                    // SDL gives touch positions as fractions of the window, so only the screen
                    // size is needed here.
                    Input::PointerDown(
                        InputMapping::TouchToScreen(e.tfinger.x, e.tfinger.y, Screen::width, Screen::height));
                }
                break;
            case SDL_FINGERMOTION:
                if (w.fingerDown && e.tfinger.fingerId == w.finger)
                    Input::PointerMove(
                        InputMapping::TouchToScreen(e.tfinger.x, e.tfinger.y, Screen::width, Screen::height));
                break;
            case SDL_FINGERUP:
                // With two fingers down, lifting the second changes nothing; lifting the first
                // ends the pointer, and the second does not take over.
                if (w.fingerDown && e.tfinger.fingerId == w.finger) {
                    w.fingerDown = false;
                    Input::PointerUp(
                        InputMapping::TouchToScreen(e.tfinger.x, e.tfinger.y, Screen::width, Screen::height));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key gives one press and one release.
                if (e.key.repeat) break;
                Input::SetKey(InputMapping::KeyName(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN);
                // Only noted here; the picture is taken once the next frame has been drawn.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) w.screenshotAsked = true;
                break;
            case SDL_TEXTINPUT:
                Input::TypeText(e.text.text);
                break;
            default:
                break;
        }
    }
}

void GameWindow::Present(const Engine& engine) {
    Impl& w = *impl_;
    if (!w.scene) return;
    w.UpdateScreenSize();
    if (w.settings.gpu) {
        // The GPU's picture of the world, made anew when the window changes size, under the rest.
        if (!w.gpu || w.gpu->width() != Screen::width || w.gpu->height() != Screen::height) {
            w.scene->UseTarget(nullptr);  // before the old renderer's 2D pass goes
            // The old renderer goes before the new one is made, so the two never exist together.
            w.gpu.reset();
            w.gpu = std::make_unique<GlWorldRenderer>(Screen::width, Screen::height);
            if (w.gpuPicture) SDL_DestroyTexture(w.gpuPicture);
            w.gpuPicture = w.gpu->ok() ? SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ABGR8888,
                                                           SDL_TEXTUREACCESS_STREAMING, Screen::width, Screen::height)
                                       : nullptr;
            // Clearing the flag also stops further attempts on later frames.
            if (!w.gpuPicture) w.settings.gpu = false;  // the software renderer draws everything
            w.scene->UseTarget(w.gpuPicture ? w.gpu->overlay() : nullptr);
        }
    }
    const bool onGpu = w.settings.gpu && w.gpuPicture;
    w.scene->SetWorldOverlayOnly(onGpu);
    if (onGpu) {
        // The GPU draws the whole frame, as for a screenshot; the window shows that picture.
        w.gpu->Render(engine);
        // Comes after the world pass, because the scene now draws its 2D part through the overlay
        // on top of it; the pixels are read once both are done.
        w.scene->Render(engine, Screen::width, Screen::height);
        SDL_UpdateTexture(w.gpuPicture, nullptr, w.gpu->pixels().data(), Screen::width * 4);
        SDL_RenderCopy(w.renderer, w.gpuPicture, nullptr, nullptr);
    } else {
        w.scene->Render(engine, Screen::width, Screen::height);
    }
    // Must precede the present call, after which SDL no longer guarantees the back buffer's
    // contents.
    if (w.screenshotAsked) {
        w.screenshotAsked = false;
        w.SaveScreenshot();
    }
    SDL_RenderPresent(w.renderer);
}

void GameWindow::Run(Engine& engine, float maxSeconds) {
    if (!impl_->scene) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested()) {
        ProcessEvents(engine);
        // A quit found among the events ends the loop without another step.
        if (engine.quitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Time beyond the cap is dropped, not caught up: after a stall of 2.5 seconds the engine
        // steps 0.1.
        const float dt =
            std::min(kMaxFrameSeconds, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        engine.Step(dt);
        Present(engine);
        // A limit of zero or less means none. The loop condition sees the quit after this frame's
        // wait.
        if (maxSeconds > 0 && Time::unscaledTime >= maxSeconds) engine.Quit();
        // Without vsync (or with a slower target) the loop waits out the rest of the frame.
        const int fps =
            Time::targetFrameRate > 0 ? Time::targetFrameRate : (impl_->vsync ? 0 : kFallbackFrameRate);
        // Zero means that vsync alone sets the pace; a positive target rate is waited for even
        // with vsync on.
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double wait = 1.0 / fps - spent;
            // At 60 fps with 6 ms spent, 10.67 ms remain and the delay is cut to 10. A remainder
            // of 1 ms or less is skipped.
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}
