// The showcase: the arena court with both teams, the ball and its trail, effects and an overlay,
// drawn for a fixed number of frames; then the picture is written as a PNG, with a list of probe
// pixels beside it (FILE.probes: "name x y r g b" per line, x and y from the top-left, the
// expected colour before lighting) that the window test checks against the picture. The content
// previews go the same way with the game's templates (no overlay, no probes).
#include "app/Showcase.h"

#include <algorithm>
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
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/ContentPreview.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/models/ShowcaseScene.h"
#include "game/content/scene/CameraPreview.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableError.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {

bool WriteScreenshot(Window& window, const std::string& path) {
    std::vector<unsigned char> rgba;
    window.ReadPixels(rgba);
    const GameArea& area = window.gameArea();
    Image img(area.w, area.h);
    if (rgba.size() == img.pixels.size()) std::copy(rgba.begin(), rgba.end(), img.pixels.begin());
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the screen is opaque
    if (WritePng(img, path)) return true;
    fprintf(stderr, "rimrumble: cannot write %s\n", path.c_str());
    return false;
}

// The game's templates, registered from the shipped tables for a preview; gone with it. A view
// of the main scene also needs the tables' queries and the court markers, as the game has them.
class ContentLibrary {
public:
    bool Load(bool mainScene, std::string* error) {
        try {
            csv_ = std::make_unique<Csv>();
            if (mainScene) {
                CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
                CsvUtils::Load(*csv_);
                GlobalCsv::Load(*csv_);
            }
        } catch (const TableError& e) {
            *error = e.what();
            return false;
        }
        CharacterTemplates::Register(*csv_);
        BallTemplates::Register(*csv_);
        CourtTemplates::Register(*csv_);
        if (mainScene) {
            MiscTemplates::Register();
            const auto& area = GlobalCsv::Get().dunkAreaNum;
            HelpUtil::ApplyDunkArea(area[0], area[1]);
        }
        return true;
    }
    ~ContentLibrary() {
        if (!csv_) return;
        CharacterTemplates::Reset();
        BallTemplates::Reset();
    }

private:
    std::unique_ptr<Csv> csv_;
};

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
    return view == "match" || view == "lineup" || view == "closeup" || view == "slowmo" || view == "camera";
}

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
    ContentLibrary content;
    const bool cameraView = opt.preview == "camera";
    if (!opt.preview.empty() && !content.Load(cameraView, &error)) {
        fprintf(stderr, "rimrumble: %s\n", error.c_str());
        FontLibrary::Shutdown();
        Input::SetSource(nullptr);
        return 1;
    }
    {
        Scene scene;
        scene.MakeCurrent();
        Renderer renderer(scene, true);
        std::unique_ptr<ShowcaseScene> show;
        Camera* camera = nullptr;
        ScriptedFinger finger(window.get());
        if (cameraView) {
            Input::SetSource(&finger);
            CameraPreviewOptions co;
            co.seed = opt.seed;
            camera = BuildCameraPreview(co, finger.script);
        } else if (opt.preview.empty()) {
            show = BuildShowcaseScene(&atlases);
            renderer.AddOverlay(&show->overlay);
            camera = show->camera;
        } else {
            ContentPreviewOptions po;
            po.view = opt.preview == "lineup"    ? ContentPreviewOptions::View::Lineup
                      : opt.preview == "closeup" ? ContentPreviewOptions::View::Closeup
                      : opt.preview == "slowmo"  ? ContentPreviewOptions::View::SlowMotion
                                                 : ContentPreviewOptions::View::Match;
            camera = BuildContentPreview(po).camera;
        }
        const Color4 background = camera ? camera->backgroundColor : Color4::Black();
        const int frames = opt.frames > 0 ? opt.frames : 1;
        const bool endless = opt.screenshot.empty() && !opt.stopAfterFrames;
        for (int f = 1; endless || f <= frames; ++f) {
            Input::BeginFrame();
            if (Input::quitRequested()) break;
            window->BeginFrame(background);
            scene.Frame(1.f / 60.f);
            if (f == frames && !opt.screenshot.empty()) {
                if (!WriteScreenshot(*window, opt.screenshot)) status = 1;
                const GameArea& area = window->gameArea();
                std::ofstream probes;
                if (show) probes.open(opt.screenshot + ".probes");
                for (const auto& p : show ? show->probes : std::vector<ShowcaseScene::Probe>{}) {
                    Vec3 s = show->camera->WorldToScreenPoint(p.world);
                    probes << p.name << ' ' << static_cast<int>(s.x) << ' '
                           << static_cast<int>(area.h - 1 - s.y) << ' '
                           << static_cast<int>(p.expected.r * 255) << ' '
                           << static_cast<int>(p.expected.g * 255) << ' '
                           << static_cast<int>(p.expected.b * 255) << '\n';
                }
                const auto& st = renderer.stats();
                Log::Info(show ? "showcase: " : "preview: ", st.drawCalls, " draw calls, ", st.triangles,
                          " triangles, ", st.uiQuads, " interface quads");
            }
            window->EndFrame();
        }
        if (show) renderer.RemoveOverlay(&show->overlay);
        show.reset();
        scene.Clear();
        Input::SetSource(window.get());
    }
    FontLibrary::Shutdown();
    Input::SetSource(nullptr);
    return status;
}

}  // namespace rr
