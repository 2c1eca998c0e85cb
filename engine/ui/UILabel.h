#pragma once
// Text. The label takes the picture of its text (with markup) from the shared TextCache whenever
// the text, size or screen scale changes (rendered there unless another label's equal text already
// was), and draws it as one quad; it never looks again for an unchanged label.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIWidget.h"

namespace rr {

class UILabelList;

class UILabel : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Left, Center, Right };

    int fontSize = 32;  // layout units
    Overflow overflow = Overflow::ResizeFreely;
    Alignment alignment = Alignment::Center;
    TextStyle::Effect effect = TextStyle::Outline;
    Color4 effectColor{0.05f, 0.08f, 0.16f, 0.9f};
    int spacingY = 0;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    // Size of the text in layout units at the current settings.
    Vec2 printedSize();
    void MarkAsChanged() override { dirty_ = true; }
    // Pixels per layout unit the picture is rendered at; the root's scale by default.
    static void SetRenderScale(float pixelsPerUnit);
    // Whether labels render their pictures (the default). Off, for a game run headless where
    // nobody sees them, a label only measures its text: it takes the size its picture would
    // have, so layout and hit-testing come out as in the window, and draws nothing. Rendering
    // the text was most of the interface's cost in a headless match.
    static void SetRenderPictures(bool on);
    static bool renderPictures();

    void Fill(UIDrawList& out, float a, const UIRect& clip) override;
    void Layout() override { Rebuild(); }
    // Whether Layout would do anything: the text, font size, width or scale changed since the
    // label last took its size (or it never has). Checked for every live label of an undrawn
    // frame, so it stays a handful of compares. What is not watched here (alignment, height,
    // effect...) takes MarkAsChanged, as for drawing.
    bool needsLayout() const;
    const Image& image() const { return picture_.image(); }

    // The scene's list of live labels (UILabelList) is kept from here.
    void OnEnable() override;
    void OnDisable() override;
    ~UILabel() override;

private:
    friend class UILabelList;
    void Rebuild();
    std::string text_;
    TextPicture picture_;  // pinned in the cache while the label holds it
    bool dirty_ = true;
    float builtScale_ = 0;
    int builtFont_ = 0;
    float builtWidth_ = 0;
    bool builtPictures_ = true;
    Vec2 printed_{};
    UILabelList* list_ = nullptr;  // the scene's, while the label is in it
    int listIndex_ = -1;
};

}  // namespace rr
