#pragma once
// The desktop window: a portrait SDL2 window with an OpenGL ES 3.0 context (functions loaded
// through libepoxy). It pumps the OS events into input events and presents frames.
//
// The game is drawn into the game area, the largest rectangle of the layout's supported shape
// that fits the drawable, centred, with black bars around it (engine/input/GameArea.h). The
// input screen size is the game area's size and pointer positions are in its pixels, so the
// game never sees the bars. F11 toggles borderless fullscreen. Losing focus sends FocusLost,
// which pauses the loop.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/GameArea.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/scene/FramePresenter.h"

struct SDL_Window;

namespace rr {

class SdlGamepads;

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // borderless, on the current display
    std::string title = "Rim Rumble";
};

class Window : public InputSource, public FramePresenter {
public:
    // Nothing, with `error` filled, when there is no display or no GL ES 3.0.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowConfig& cfg, std::string* error);
    ~Window() override;

    void Poll(std::vector<InputEvent>& out) override;
    // Clears the bars to black and the game area to `clear`, and leaves the viewport on the
    // game area. A renderer that changes the viewport (render targets) must restore it to
    // gameArea(), never to the whole drawable.
    void BeginFrame(const Color4& clear) override;
    void EndFrame() override;
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    const GameArea& gameArea() const { return pointer_.area(); }
    bool focused() const { return focused_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    const std::string& glRenderer() const { return glRenderer_; }
    // False when the driver refused both adaptive and plain vsync: presenting does not wait,
    // and the loop must pace itself.
    bool vsync() const override { return vsync_; }
    // Reads the game area of the back buffer before EndFrame: gameArea().w x gameArea().h
    // pixels, RGBA, rows top to bottom.
    void ReadPixels(std::vector<unsigned char>& rgba) const;

private:
    Window() = default;
    void UpdateSize();
    void SetFocused(bool focused, std::vector<InputEvent>& out);
    void Pointer(InputEvent::Type type, Vec2 drawablePx, std::vector<InputEvent>& out);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<SdlGamepads> pads_;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    AreaPointer pointer_;
    bool focused_ = true;
    bool vsync_ = false;
    std::string glRenderer_;
    // Touches arrive as finger events; SDL also synthesises mouse events from them. Count
    // fingers so that each press reaches the game exactly once.
    int fingersDown_ = 0;
};

}  // namespace rr
