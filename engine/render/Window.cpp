/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL events into the game's input events
 * and frames each drawn picture. Sizes come in three forms: window units, drawable pixels and the
 * game area fitted into the drawable; UpdateSize refreshes them together, and pointer positions
 * are converted through them. In a frame, BeginFrame clears and sets the viewport, and EndFrame
 * shows the result, so ReadPixels belongs between the two.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/SdlGamepads.h"

namespace rr {

std::unique_ptr<Window> Window::Open(const WindowConfig& cfg, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError() +
                            " (no display? run with --headless to play without a window)";
        return nullptr;
    }
    // SDL falls back to an invisible "offscreen" driver when there is no display; a player
    // would see nothing, so treat it as no display unless it was asked for by name.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset the same
    // driver is refused.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(wanted && SDL_strcmp(wanted, driver) == 0)) {
        // No Window exists yet to do this in its destructor, so the subsystems are shut down by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "cannot open a window: no display found (set DISPLAY, or run with --headless)";
        return nullptr;
    }
    // With these on, SDL makes mouse events from touches and touches from the mouse, and one tap
    // would reach Poll twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window back to the front is a press like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The attributes have to be set before the window is created, because SDL chooses its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on a failed return destroys `w`, and the destructor cleans up whatever has been
    // made so far.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width,
                                  cfg.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 270, 480);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync where the driver has it (a late frame tears instead of waiting a whole
    // refresh), plain vsync otherwise.
    const char* vsync = "adaptive vsync";
    w->vsync_ = true;
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        vsync = w->vsync_ ? "vsync" : "no vsync, frames paced by the loop";
    }
    const GLubyte* r = glGetString(GL_RENDERER);
    w->glRenderer_ = r ? reinterpret_cast<const char*>(r) : "unknown";
    Log::Info("window open: ", w->glRenderer_, ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), ", ",
              vsync);
    w->pads_ = std::make_unique<SdlGamepads>();
    // Fills in the sizes before any event arrives, so the first BeginFrame has a game area to work
    // with.
    w->UpdateSize();
    return w;
}

Window::~Window() {
    // The order matters: the pads go while SDL is still running, the context before the window it
    // was made for, and the subsystems last.
    pads_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::fullscreen() const {
    // The desktop flag is made of more than one bit and shares one with ordinary fullscreen, so
    // the whole mask is compared, not just tested for non-zero.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Sizes are not refreshed here: the change comes back as a window size event, which Poll handles.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warn("cannot switch fullscreen: ", SDL_GetError());
}

void Window::UpdateSize() {
    // The two sizes differ on a high-density display: a window 720 units wide may have 1440 pixels
    // to draw on. The game area is fitted in pixels.
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    pointer_.SetArea(FitGameArea(drawW_, drawH_));
    // A minimised window can report a zero size; the game divides by the screen size, so it
    // keeps the last real one.
    if (gameArea().w > 0 && gameArea().h > 0) Input::SetScreenSize(gameArea().w, gameArea().h);
}

void Window::SetFocused(bool focused, std::vector<InputEvent>& out) {
    // Minimising can report both a minimise and a focus loss; the game gets one FocusLost.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        // The lifts of whatever is held may never come while we are in the background;
        // FocusLost itself lifts the finger (Input), here the devices forget their presses.
        pads_->Release(out);
        pointer_.Cancel();
        // A lift that still arrives later finds the count at 0 and is ignored.
        fingersDown_ = 0;
    }
    out.push_back({focused ? InputEvent::FocusGained : InputEvent::FocusLost});
}

void Window::Pointer(InputEvent::Type type, Vec2 p, std::vector<InputEvent>& out) {
    InputEvent e{};
    if (pointer_.Map(type, p, &e)) out.push_back(e);
}

void Window::Poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    // Window coordinates to drawable pixels with the origin at the bottom-left.
    auto px = [this](float x, float y) {
        // With a 720 x 1280 window on 1440 x 2560 pixels, the point (100, 0) at the top becomes
        // (200, 2560). A zero window size uses a scale of 1 instead of dividing by it.
        float sx = winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.f;
        float sy = winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.f;
        return Vec2{x * sx, drawH_ - y * sy};
    };
    while (SDL_PollEvent(&ev)) {
        // The gamepads see each event first; one they take does not reach the switch below.
        if (pads_->Handle(ev, out)) continue;
        switch (ev.type) {
            case SDL_QUIT: out.push_back({InputEvent::Quit}); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {  // another display, maybe another pixel density
                        // One change can bring several of these events, so the old sizes are kept
                        // for comparison and only a real difference sends Resize. It carries the
                        // size of the game area, not of the window.
                        const GameArea before = gameArea();
                        const int dw = drawW_, dh = drawH_;
                        UpdateSize();
                        if (gameArea().w > 0 && gameArea().h > 0 &&
                            (gameArea() != before || dw != drawW_ || dh != drawH_))
                            out.push_back({InputEvent::Resize, static_cast<float>(gameArea().w),
                                           static_cast<float>(gameArea().h)});
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: SetFocused(false, out); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true, out); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // A window can be restored without getting the keyboard, so focus is
                        // reported only if SDL says the window has it.
                        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) SetFocused(true, out);
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL derives from a touch are dropped, as the finger cases
                // below already report that touch.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp,
                        px(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), out);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                Pointer(InputEvent::PointerMove, px(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                        out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are normalised to the window. Only the first finger down
                // is the game's finger; the rest only count toward its lift.
                Vec2 p{ev.tfinger.x * drawW_, drawH_ - ev.tfinger.y * drawH_};
                if (ev.type == SDL_FINGERDOWN) {
                    // Finger A down sends PointerDown and B down sends nothing; A up then leaves
                    // the count at 1, and B up takes it to 0 and sends PointerUp at B's position.
                    if (fingersDown_++ == 0) Pointer(InputEvent::PointerDown, p, out);
                } else if (ev.type == SDL_FINGERUP) {
                    if (fingersDown_ > 0 && --fingersDown_ == 0) Pointer(InputEvent::PointerUp, p, out);
                } else if (fingersDown_ > 0) {
                    Pointer(InputEvent::PointerMove, p, out);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated presses; the game sees the first one and the release.
                if (ev.key.repeat) break;
                Key k;
                switch (ev.key.keysym.sym) {
                    case SDLK_ESCAPE: case SDLK_AC_BACK: k = Key::Escape; break;
                    case SDLK_a: k = Key::A; break;
                    case SDLK_d: k = Key::D; break;
                    case SDLK_s: k = Key::S; break;
                    case SDLK_w: k = Key::W; break;
                    case SDLK_LEFT: k = Key::Left; break;
                    case SDLK_RIGHT: k = Key::Right; break;
                    case SDLK_UP: k = Key::Up; break;
                    case SDLK_DOWN: k = Key::Down; break;
                    case SDLK_SPACE: k = Key::Space; break;
                    case SDLK_RETURN: k = Key::Return; break;
                    case SDLK_F11: k = Key::F11; break;
                    // `continue` goes on to the next SDL event. A `break` would leave just this
                    // inner switch and go on with `k` unset.
                    default: continue;
                }
                // Toggles on the press alone, or the release would switch straight back. The key
                // is still passed on to the game.
                if (k == Key::F11 && ev.type == SDL_KEYDOWN) SetFullscreen(!fullscreen());
                out.push_back({ev.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, k});
                break;
            }
            default: break;
        }
    }
}

void Window::BeginFrame(const Color4& clear) {
    const GameArea& a = gameArea();
    // glClear ignores the viewport but obeys the scissor. So the whole drawable is cleared to
    // black first with the scissor off, which paints the bars around the game, and then the game
    // area alone gets its own colour. Both clears go to the bound framebuffer, so framebuffer 0
    // must be bound.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawW_, drawH_);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(a.x, a.y, a.w, a.h);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Left on the game area, so that drawing fills it and not the bars.
    glViewport(a.x, a.y, a.w, a.h);
}

void Window::EndFrame() { SDL_GL_SwapWindow(window_); }

// Reads the game area from the bound framebuffer, top row first. Call it before EndFrame: after
// the swap the back buffer's contents are undefined. An area of zero size gives an empty result.
void Window::ReadPixels(std::vector<unsigned char>& rgba) const {
    const GameArea& a = gameArea();
    rgba.resize(static_cast<size_t>(a.w) * a.h * 4);
    if (rgba.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(a.x, a.y, a.w, a.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows go bottom to top; flip to top to bottom.
    const size_t row = static_cast<size_t>(a.w) * 4;
    std::vector<unsigned char> tmp(row);
    // Swaps rows in pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < a.h / 2; ++y) {
        unsigned char* top = rgba.data() + y * row;
        unsigned char* bottom = rgba.data() + (a.h - 1 - y) * row;
        std::copy(top, top + row, tmp.data());
        std::copy(bottom, bottom + row, top);
        std::copy(tmp.data(), tmp.data() + row, bottom);
    }
}

}  // namespace rr
