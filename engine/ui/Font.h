#pragma once
// Fonts through SDL2_ttf. The face is found at run time: the RR_FONT setting (an environment
// variable holding a .ttf path) first, then the usual system places (fonts-dejavu). Text is
// laid out with a small markup:
//   [s]struck through[/s]  [u]underlined[/u]  [b]bold[/b]  [FFD34D]coloured[-]
// Anything else in brackets is shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Vec.h"

namespace rr {

struct TextStyle {
    int pixelSize = 28;
    int maxWidth = 0;        // wrap at this many pixels; 0: no wrapping
    int align = 0;           // 0 left, 1 centre, 2 right
    int lineSpacing = 0;     // extra pixels between lines
    enum Effect { None, Shadow, Outline } effect = None;
    Color4 effectColor{0.05f, 0.08f, 0.16f, 0.9f};
    int effectSize = 2;      // pixels
};

struct TextRun {
    std::string text;
    Color4 color = Color4::White();
    bool bold = false, strike = false, underline = false;
};

class FontLibrary {
public:
    // Finds and opens the face. False, with a message naming RR_FONT, when there is none.
    [[nodiscard]] static bool Init(std::string* error);
    // The face to use: the RR_FONT value when it names a file, else the first system path
    // that exists. Empty, with a message naming RR_FONT, when none does.
    static std::string FindFace(const char* rrFont, const std::vector<std::string>& systemPaths, std::string* error);
    static bool Ready();
    static const std::string& FacePath();
    static void Shutdown();
    // Changes whenever a face is opened or closed: what was rendered before may not be what the
    // face now renders (TextCache drops its pictures then).
    static uint32_t Generation();

    // Splits markup into runs of one look.
    static std::vector<TextRun> ParseMarkup(std::string_view text);
    // Pixel size of rendered text (markup applied).
    static Vec2 Measure(std::string_view markup, const TextStyle& style);
    // Renders white-on-transparent glyphs in the runs' colours into `out` (resized to fit).
    [[nodiscard]] static bool Render(std::string_view markup, const TextStyle& style, Image& out);
    // The width and height of the picture Render would make, without rendering it (a tenth of
    // the cost or less); zero when the library is not ready. Must stay in step with Render.
    static Vec2 PictureSize(std::string_view markup, const TextStyle& style);
};

}  // namespace rr
