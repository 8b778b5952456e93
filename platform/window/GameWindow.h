#pragma once
// GameWindow: the game in a desktop window. Opens an SDL2 window with an OpenGL ES 3.0 context, plugs
// the GL renderer into the engine's RenderSystem and the SDL input source into its InputSystem, and
// keeps Screen at the window's drawable size.
//
//   std::string why;
//   auto window = GameWindow::Open(engine, {}, why);
//   if (!window) { Log::Info(why); /* play headless */ }
//   while (window->PumpEvents()) { engine.Step(); window->Present(); }
//
// Frame flow: PumpEvents reads SDL's events (input, resize, close); engine.Step() runs the player loop,
// whose render step draws every camera and then the UI canvases into an offscreen frame buffer; Present
// copies that frame to the window and swaps. SaveScreenshotPng reads the offscreen frame, so it works
// after Present and on hidden windows alike.
//
// Input (see WindowInputSource.h for the mapping and scales): mouse drag as "Mouse X"/"Mouse Y", the left
// button as "Fire1" and the UI pointer, WASD/arrows as "Horizontal"/"Vertical", Escape as the back key,
// touches where the device has them. Losing focus releases everything.
//
// Bad input: no display or no GL ES 3.0 context gives null and a message saying which; a 0 x 0 window
// (minimised) keeps the last usable size; a missing texture draws a magenta/white checker and a missing
// font the default DejaVu Sans (each warned once). Closing the window drops the backends from the engine,
// so close it before the engine goes. A sound device that cannot open is logged; the game plays silent.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class Engine;
class WindowInputSource;
class GlRenderBackend;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool hidden = false;  // no visible window (tests, screenshots)
    bool resizable = true;
    bool vsync = true;      // ignored where the driver refuses
    bool feedInput = true;  // make the window's input the engine's input source
    bool sound = true;      // open the SDL sound output for the engine's AudioSystem, if it has one
    std::string title = "Drone Strike";
    // Where Texture2D paths and font files are looked up; empty: the AssetDatabase's root when the
    // engine has one, else the working directory.
    std::filesystem::path contentRoot;
};

class GameWindow {
public:
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Null (with `error` saying why) when there is no display or no GL ES 3.0 context can be made.
    static std::unique_ptr<GameWindow> Open(Engine& engine, const WindowOptions& options, std::string& error);
    // Whether a window could be opened here: a video driver other than SDL's dummy/offscreen ones
    // starts (on Linux: an X11 or Wayland display is reachable).
    static bool HasDisplay();

    // Handles the pending window events; false once the user closed the window.
    bool PumpEvents();
    // Shows the last rendered frame.
    void Present();
    // Writes the last rendered frame as a PNG (top row first). False with a log message on failure.
    bool SaveScreenshotPng(const std::string& path);
    // Reads the last rendered frame as RGBA8, bottom row first (GL order). False when nothing was drawn.
    bool ReadFrame(int& width, int& height, std::string& rgba);

    // Resizes the window (sizes below 1 are raised to 1); Screen follows once the window system has
    // applied it (at the latest at a later PumpEvents).
    void SetSize(int width, int height);
    int drawableWidth() const;
    int drawableHeight() const;
    bool closeRequested() const { return closeRequested_; }
    // The window's input (also usable when feedInput is off, e.g. to record it).
    WindowInputSource& input() { return *input_; }
    GlRenderBackend& renderer() { return *renderer_; }

private:
    struct Impl;
    GameWindow(Engine& engine, std::unique_ptr<Impl> impl);
    void ApplyDrawableSize();

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<WindowInputSource> input_;
    std::unique_ptr<GlRenderBackend> renderer_;
    bool closeRequested_ = false;
};

}  // namespace platform
