#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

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
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(wanted && SDL_strcmp(wanted, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "cannot open a window: no display found (set DISPLAY, or run with --headless)";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    const GLubyte* r = glGetString(GL_RENDERER);
    w->glRenderer_ = r ? reinterpret_cast<const char*>(r) : "unknown";
    Log::Info("window open: ", w->glRenderer_, ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    w->UpdateSize();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    Input::SetScreenSize(drawW_, drawH_);
}

void Window::Poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    // Window coordinates to drawable pixels with the origin at the bottom-left.
    auto px = [this](float x, float y) {
        float sx = winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.f;
        float sy = winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.f;
        return Vec2{x * sx, drawH_ - y * sy};
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: out.push_back({InputEvent::Quit}); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateSize();
                    out.push_back({InputEvent::Resize, static_cast<float>(drawW_), static_cast<float>(drawH_)});
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                {
                    Vec2 p = px(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                    out.push_back({ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown : InputEvent::PointerUp,
                                   p.x, p.y});
                }
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                {
                    Vec2 p = px(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                    out.push_back({InputEvent::PointerMove, p.x, p.y});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are normalised to the window.
                Vec2 p{ev.tfinger.x * drawW_, drawH_ - ev.tfinger.y * drawH_};
                if (ev.type == SDL_FINGERDOWN) {
                    if (fingersDown_++ == 0) out.push_back({InputEvent::PointerDown, p.x, p.y});
                } else if (ev.type == SDL_FINGERUP) {
                    if (fingersDown_ > 0 && --fingersDown_ == 0) out.push_back({InputEvent::PointerUp, p.x, p.y});
                } else if (fingersDown_ > 0) {
                    out.push_back({InputEvent::PointerMove, p.x, p.y});
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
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
                    default: continue;
                }
                out.push_back({ev.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp, 0, 0, k});
                break;
            }
            default: break;
        }
    }
}

void Window::BeginFrame(const Color4& clear) {
    glViewport(0, 0, drawW_, drawH_);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::EndFrame() { SDL_GL_SwapWindow(window_); }

void Window::ReadPixels(std::vector<unsigned char>& rgba) const {
    rgba.resize(static_cast<size_t>(drawW_) * drawH_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawW_, drawH_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows go bottom to top; flip to top to bottom.
    const size_t row = static_cast<size_t>(drawW_) * 4;
    std::vector<unsigned char> tmp(row);
    for (int y = 0; y < drawH_ / 2; ++y) {
        unsigned char* a = rgba.data() + y * row;
        unsigned char* b = rgba.data() + (drawH_ - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
}

}  // namespace rr
