#pragma once
// The desktop window: a portrait SDL2 window with an OpenGL ES 3.0 context (functions loaded
// through libepoxy). It pumps the OS events into input events and presents frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

struct SDL_Window;

namespace rr {

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // borderless, on the current display
    std::string title = "Rim Rumble";
};

class Window : public InputSource {
public:
    // Nothing, with `error` filled, when there is no display or no GL ES 3.0.
    static std::unique_ptr<Window> Open(const WindowConfig& cfg, std::string* error);
    ~Window() override;

    void Poll(std::vector<InputEvent>& out) override;
    void BeginFrame(const Color4& clear);
    void EndFrame();
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool focused() const { return focused_; }
    const std::string& glRenderer() const { return glRenderer_; }
    // Reads the back buffer (RGBA, rows top to bottom) before EndFrame.
    void ReadPixels(std::vector<unsigned char>& rgba) const;

private:
    Window() = default;
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    bool focused_ = true;
    std::string glRenderer_;
    // Touches arrive as finger events; SDL also synthesises mouse events from them. Count
    // fingers so that each press reaches the game exactly once.
    int fingersDown_ = 0;
};

}  // namespace rr
