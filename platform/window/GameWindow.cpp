/*
 * Opens the SDL window and its OpenGL ES context and connects them to the engine. Open builds
 * everything in stages and hands the engine raw pointers to a renderer and an input source the
 * window owns; the destructor takes those pointers back. Per frame, PumpEvents turns SDL events
 * into input and size changes, the engine then renders offscreen, and Present copies that picture
 * to the window. Screen and the input scales are set together from the drawable size, so pointer
 * positions and rendering agree.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <stb_image_write.h>

#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/window/GlRenderBackend.h"
#include "platform/window/internal/GlUtil.h"

#if DS_WINDOW_HAS_AUDIO
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioOutput.h"
#endif
#include "platform/window/WindowInputSource.h"

namespace platform {
namespace {

// SDL's stand-in drivers open "windows" that show nothing and have no GL.
bool IsHeadlessDriver(const char* driver) {
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// Matches SDL keycodes, which follow the keyboard layout, not physical positions. Returns false
// and leaves `out` untouched for a key the game does not use.
bool ToWindowKey(SDL_Keycode key, WindowKey& out) {
    switch (key) {
        case SDLK_a:
            out = WindowKey::A;
            return true;
        case SDLK_d:
            out = WindowKey::D;
            return true;
        case SDLK_w:
            out = WindowKey::W;
            return true;
        case SDLK_s:
            out = WindowKey::S;
            return true;
        case SDLK_LEFT:
            out = WindowKey::Left;
            return true;
        case SDLK_RIGHT:
            out = WindowKey::Right;
            return true;
        case SDLK_UP:
            out = WindowKey::Up;
            return true;
        case SDLK_DOWN:
            out = WindowKey::Down;
            return true;
        // SDLK_AC_BACK is the back button on Android, so it and Escape arrive as one key.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = WindowKey::Back;
            return true;
        default:
            return false;
    }
}

// SDL's events into the input source. Mouse events SDL synthesises from touches are skipped: the
// touch events themselves drive the input.
void Translate(const SDL_Event& e, WindowInputSource& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowKey key;
            // Auto-repeat is dropped, so holding a key gives one press. The && order matters:
            // `key` is read only once ToWindowKey has filled it.
            if (e.key.repeat == 0 && ToWindowKey(e.key.keysym.sym, key))
                input.Key(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.MouseMoved(float(e.motion.x), float(e.motion.y), float(e.motion.xrel),
                                 float(e.motion.yrel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x), float(e.button.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window from 0 to 1, unlike the
            // mouse's window units, so they are passed on unscaled.
            input.FingerDown(std::int64_t(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            input.FingerMoved(std::int64_t(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y, e.tfinger.dx,
                              e.tfinger.dy);
            break;
        case SDL_FINGERUP:
            input.FingerUp(std::int64_t(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        case SDL_WINDOWEVENT:
            // Once focus is gone the key-up may go to another window; without the release a held
            // key would stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                input.ReleaseAll();
            break;
        default:
            break;
    }
}

}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    // Teardown runs in reverse of creation: the context needs its window, and the window needs the
    // video subsystem. Each step is guarded, so an Open that stopped halfway frees just what it
    // had made.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool GameWindow::HasDisplay() {
    // Leaves the video subsystem as it was found, so asking while a window is open does not
    // disturb it.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool display = !IsHeadlessDriver(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return display;
}

// Each failure fills `error` and returns null; the unique_ptr then undoes the earlier stages. The
// engine is touched only after the last check that can fail, so a failed Open leaves no pointer
// behind in it.
std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, const WindowOptions& options,
                                             std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display: SDL cannot start its video subsystem (") + SDL_GetError() + ").";
        return nullptr;
    }
    // Set only after a successful start, since SDL counts these starts and each needs exactly one
    // matching quit.
    impl->videoStarted = true;
    if (IsHeadlessDriver(SDL_GetCurrentVideoDriver()) || SDL_GetNumVideoDisplays() < 1) {
        error = std::string("No display: SDL's video driver is '") +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                "', which shows no window.";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene is drawn into our own frame buffer

    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    // With high DPI allowed, the drawable can have more pixels than the window has units, for
    // example 2560 against 1280.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->window) {
        error = std::string("No window: SDL cannot open one with OpenGL (") + SDL_GetError() + ").";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("No OpenGL ES 3.0 context can be made (") + SDL_GetError() + ").";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A driver may hand out a different context from the one requested, so its version string
    // decides. The 11 characters end at the major version: 'OpenGL ES 3.2' passes and 'OpenGL ES
    // 2.0' does not.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("No OpenGL ES 3.0 context: the driver gave '") + (version ? version : "nothing") +
                "'.";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    std::filesystem::path root = options.contentRoot;
    if (root.empty()) {
        if (auto* db = engine.GetSystem<AssetDatabase>())
            root = db->root();
        else
            root = std::filesystem::current_path();
    }
    // Plain `new`, because make_unique cannot reach the private constructor. From here on a
    // failure also runs ~GameWindow.
    std::unique_ptr<GameWindow> window(new GameWindow(engine, std::move(impl)));
    // The renderer creates its buffers and shaders in its constructor, so the context must already
    // be current.
    window->renderer_ = std::make_unique<GlRenderBackend>(root);
    if (!window->renderer_->ok()) {
        error = "The GL renderer cannot start: its shaders do not build on this driver (see the log).";
        return nullptr;
    }
    Log::Infof("Window {} x {} on '{}' with {} ({}).", w, h, SDL_GetCurrentVideoDriver(), version,
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Screen and the input surface get their real size before the engine can draw or read input
    // through this window.
    window->ApplyDrawableSize();
    RenderSystem::Install(engine).SetBackend(window->renderer_.get());
    if (options.feedInput) InputSystem::Install(engine).SetSource(window->input_.get());
#if DS_WINDOW_HAS_AUDIO
    if (options.sound)
        if (auto* audio = engine.GetSystem<AudioSystem>()) {
            std::string why;
            // A sound failure is only logged; the window still opens.
            if (!OpenSdlAudioOutput(*audio, {}, why)) Log::Infof("No sound: {}", why);
        }
#endif
    return window;
}

GameWindow::GameWindow(Engine& engine, std::unique_ptr<Impl> impl)
    : engine_(engine), impl_(std::move(impl)), input_(std::make_unique<WindowInputSource>()) {}

GameWindow::~GameWindow() {
    // Detaches only what is still this window's own. If another backend or source has been
    // installed since, it stays in place.
    if (auto* render = engine_.GetSystem<RenderSystem>();
        render && renderer_ && &render->backend() == renderer_.get())
        render->SetBackend(nullptr);
    if (auto* input = engine_.GetSystem<InputSystem>(); input && input->source() == input_.get())
        input->SetSource(nullptr);
    // GL deletes act on the current context, so this window's must be current before the renderer
    // goes.
    if (impl_->context) SDL_GL_MakeCurrent(impl_->window, impl_->context);
    renderer_.reset();  // GL objects go while the context is alive
}

void GameWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
    ApplyDrawableSize();
}

int GameWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int GameWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void GameWindow::ApplyDrawableSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (dw <= 0 || dh <= 0) return;  // minimised or not mapped yet: keep the last usable size
    Screen::SetSize(dw, dh);
    // The ratios turn mouse positions from window units into drawable pixels: 2560 / 1280 gives
    // 2.0, so x = 100 becomes 200. A zero window size falls back to 1.
    input_->SetSurface(dw, dh, ww > 0 ? float(dw) / float(ww) : 1.0f, wh > 0 ? float(dh) / float(wh) : 1.0f);
}

bool GameWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL_QUIT concerns the whole program, while a close event counts only if it names this
        // window.
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                   e.window.windowID == SDL_GetWindowID(impl_->window))) {
            closeRequested_ = true;
            input_->ReleaseAll();
            // The queue is still drained after a close request. The flag is not cleared here, so
            // later calls return false too.
            continue;
        }
        // The new size is applied before the events that follow it, so their positions are scaled
        // with the right ratios.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            ApplyDrawableSize();
        Translate(e, *input_);
    }
    return !closeRequested_;
}

void GameWindow::Present() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    // A window without a drawable area has nowhere to copy to, so neither the copy nor the swap
    // happens.
    if (w <= 0 || h <= 0) return;
    renderer_->BlitToWindow(w, h);
    SDL_GL_SwapWindow(impl_->window);
}

bool GameWindow::ReadFrame(int& width, int& height, std::string& rgba) {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    return renderer_->ReadFrame(width, height, rgba);
}

bool GameWindow::SaveScreenshotPng(const std::string& path) {
    int w = 0, h = 0;
    std::string rgba;
    if (!ReadFrame(w, h, rgba)) {
        Log::Errorf("Screenshot '{}': nothing has been drawn yet.", path);
        return false;
    }
    // GL's rows start at the bottom; PNG's at the top.
    const std::size_t row = std::size_t(w) * 4;
    std::string flipped(rgba.size(), '\0');
    // For a height of 720, output row 0 comes from GL row 719 and output row 719 from GL row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + row * std::size_t(y), rgba.data() + row * std::size_t(h - 1 - y), row);
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
        Log::Errorf("Screenshot '{}': the file cannot be written.", path);
        return false;
    }
    return true;
}

}  // namespace platform
