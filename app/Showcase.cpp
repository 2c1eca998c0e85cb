// The showcase: the arena court with both teams, the ball and its trail, effects and an overlay,
// drawn for a fixed number of frames; then the picture is written as a PNG, with a list of probe
// pixels beside it (FILE.probes: "name x y r g b" per line, x and y from the top-left, the
// expected colour before lighting) that the window test checks against the picture.
#include "app/Showcase.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "game/content/models/ShowcaseScene.h"
#include "game/content/sprites/GameAtlases.h"

namespace rr {

int RunShowcase(const ShowcaseOptions& opt) {
    std::string error;
    WindowConfig wc;
    wc.width = opt.width;
    wc.height = opt.height;
    wc.title = "Rim Rumble showcase";
    auto window = Window::Open(wc, &error);
    if (!window) {
        fprintf(stderr, "rimrumble: %s\n", error.c_str());
        return 1;
    }
    Input::SetSource(window.get());
    Time::Reset();

    AtlasRegistry atlases;
    BuildGameAtlases(atlases);
    if (!FontLibrary::Init(&error)) Log::Warn("showcase: no font, labels left out: ", error);

    int status = 0;
    {
        Scene scene;
        scene.MakeCurrent();
        Renderer renderer(scene, true);
        auto show = BuildShowcaseScene(&atlases);
        renderer.AddOverlay(&show->overlay);
        const int frames = opt.frames > 0 ? opt.frames : 1;
        for (int f = 1; opt.screenshot.empty() || f <= frames; ++f) {
            Input::BeginFrame();
            if (Input::quitRequested()) break;
            window->BeginFrame(show->camera->backgroundColor);
            scene.Frame(1.f / 60.f);
            if (f == frames && !opt.screenshot.empty()) {
                std::vector<unsigned char> rgba;
                window->ReadPixels(rgba);
                const GameArea& area = window->gameArea();
                Image img(area.w, area.h);
                if (rgba.size() == img.pixels.size()) std::copy(rgba.begin(), rgba.end(), img.pixels.begin());
                for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the screen is opaque
                if (!WritePng(img, opt.screenshot)) {
                    fprintf(stderr, "rimrumble: cannot write %s\n", opt.screenshot.c_str());
                    status = 1;
                }
                std::ofstream probes(opt.screenshot + ".probes");
                for (const auto& p : show->probes) {
                    Vec3 s = show->camera->WorldToScreenPoint(p.world);
                    probes << p.name << ' ' << static_cast<int>(s.x) << ' ' << static_cast<int>(area.h - 1 - s.y)
                           << ' ' << static_cast<int>(p.expected.r * 255) << ' ' << static_cast<int>(p.expected.g * 255)
                           << ' ' << static_cast<int>(p.expected.b * 255) << '\n';
                }
                const auto& st = renderer.stats();
                Log::Info("showcase: ", st.drawCalls, " draw calls, ", st.triangles, " triangles, ", st.uiQuads,
                          " interface quads");
            }
            window->EndFrame();
        }
        renderer.RemoveOverlay(&show->overlay);
        show.reset();
        scene.Clear();
    }
    FontLibrary::Shutdown();
    Input::SetSource(nullptr);
    return status;
}

}  // namespace rr
