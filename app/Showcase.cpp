// The showcase: the arena court with both teams, the ball and its trail, effects and an overlay,
// drawn for a fixed number of frames; then the picture is written as a PNG, with a list of probe
// pixels beside it (FILE.probes: "name x y r g b" per line, x and y from the top-left, the
// expected colour before lighting) that the window test checks against the picture. The content
// previews go the same way with the game's templates (no overlay, no probes).
#include "app/Showcase.h"
#include "app/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/GameArea.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/core/Image.h"
#include "engine/ui/UIRoot.h"
#include "game/GameApp.h"
#include "game/content/court/ContentPreview.h"
#include "game/content/fx/FxPreview.h"
#include "game/content/models/ShowcaseScene.h"
#include "game/content/scene/CameraPreview.h"
#include "game/content/scene/DunkPreview.h"
#include "game/content/scene/ShotPreview.h"

namespace rr {
namespace {

// Where the camera maths puts each probe, for the window test to check against the picture.
void WriteProbes(const ShowcaseScene& show, const GameArea& area, const std::string& path) {
    std::ofstream probes(path);
    for (const ShowcaseScene::Probe& p : show.probes) {
        Vec3 s = show.camera->WorldToScreenPoint(p.world);
        probes << p.name << ' ' << static_cast<int>(s.x) << ' ' << static_cast<int>(area.h - 1 - s.y) << ' '
               << static_cast<int>(p.expected.r * 255) << ' ' << static_cast<int>(p.expected.g * 255) << ' '
               << static_cast<int>(p.expected.b * 255) << '\n';
    }
}

// The window's events, with the finger taken from a script instead of the mouse.
class ScriptedFinger : public InputSource {
public:
    explicit ScriptedFinger(InputSource* window) : window_(window) {}
    void Poll(std::vector<InputEvent>& out) override {
        const size_t from = out.size();
        window_->Poll(out);
        auto pointer = [](const InputEvent& e) {
            return e.type == InputEvent::PointerDown || e.type == InputEvent::PointerMove ||
                   e.type == InputEvent::PointerUp;
        };
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), pointer),
                  out.end());
        script.Poll(out);
    }
    ScriptedInput script;

private:
    InputSource* window_;
};


}  // namespace

bool IsPreviewView(const std::string& view) {
    return view == "match" || view == "lineup" || view == "closeup" || view == "slowmo" || view == "ragdoll" ||
           view == "shot" || view == "fx" || view == "camera" || DunkPreviewId(view.c_str()) != 0;
}

int RunShowcase(Window& window, const BootedGame& game, const ShowcaseOptions& opt) {
    Scene& scene = *Scene::Current();
    std::unique_ptr<ShowcaseScene> show;
    Camera* camera = nullptr;
    InputSource* windowInput = Input::source();
    ScriptedFinger finger(windowInput);
    if (opt.preview.empty()) {
        show = BuildShowcaseScene(game.atlases);
        game.renderer->AddOverlay(&show->overlay);
        camera = show->camera;
    } else if (opt.preview == "camera") {
        Input::SetSource(&finger);
        CameraPreviewOptions co;
        co.seed = opt.seed;
        camera = BuildCameraPreview(co, finger.script);
    } else if (opt.preview == "shot") {
        ShotPreview shot = BuildShotPreview();
        game.renderer->AddOverlay(&shot.ui->drawList(), shot.ui->gameObject());
        camera = shot.camera;
    } else if (const int dunk = DunkPreviewId(opt.preview.c_str())) {
        DunkPreviewOptions po;
        po.dunkId = dunk;
        camera = BuildDunkPreview(po).camera;
    } else if (opt.preview == "fx") {
        camera = BuildFxPreview().camera;
    } else {
        ContentPreviewOptions po;
        po.view = opt.preview == "lineup"    ? ContentPreviewOptions::View::Lineup
                  : opt.preview == "closeup" ? ContentPreviewOptions::View::Closeup
                  : opt.preview == "slowmo"  ? ContentPreviewOptions::View::SlowMotion
                  : opt.preview == "ragdoll" ? ContentPreviewOptions::View::Ragdoll
                                             : ContentPreviewOptions::View::Match;
        camera = BuildContentPreview(po).camera;
    }
    int status = 0;
    const int frames = opt.frames > 0 ? opt.frames : 1;
    GameLoop loop(scene, &window);
    loop.SetClearColor(camera ? camera->backgroundColor : Color4::Black());
    if (!opt.screenshot.empty()) {
        loop.SetBeforePresent([&](int frame) {
            if (frame != frames) return;
            if (!WriteScreenshot(window, opt.screenshot)) status = 1;
            if (show) WriteProbes(*show, window.gameArea(), opt.screenshot + ".probes");
            const auto& st = game.renderer->stats();
            Log::Info(show ? "showcase: " : "preview: ", st.drawCalls, " draw calls, ", st.triangles,
                      " triangles, ", st.uiQuads, " interface quads");
        });
    }
    // A fixed frame time: the picture is the same on every machine, however fast it draws.
    const bool endless = opt.screenshot.empty() && !opt.stopAfterFrames;
    loop.Run(endless ? -1 : frames, 1.f / 60.f);
    if (show) game.renderer->RemoveOverlay(&show->overlay);
    Input::SetSource(windowInput);
    return status;
}

}  // namespace rr
