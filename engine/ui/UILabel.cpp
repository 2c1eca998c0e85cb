#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabelList.h"

namespace rr {
namespace {
float g_scale = 1.f;
bool g_pictures = true;
// Render at screen resolution, at least one pixel per unit so headless layout is sane.
float CurrentScale() { return std::max(1.f, g_scale); }
}  // namespace

void UILabel::SetRenderScale(float pixelsPerUnit) { g_scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.f; }
void UILabel::SetRenderPictures(bool on) { g_pictures = on; }
bool UILabel::renderPictures() { return g_pictures; }

bool UILabel::needsLayout() const {
    // Rebuild's own test for "nothing changed", kept beside it.
    return dirty_ || builtScale_ != CurrentScale() || builtFont_ != fontSize || builtWidth_ != width ||
           builtPictures_ != g_pictures;
}

void UILabel::OnEnable() {
    list_ = gameObject()->scene()->Service<UILabelList>();
    list_->Add(this);
}

void UILabel::OnDisable() {
    if (list_) list_->Remove(this);
    list_ = nullptr;
}

UILabel::~UILabel() {
    if (list_) list_->Remove(this);
}

void UILabel::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}

void UILabel::Rebuild() {
    if (!needsLayout()) return;
    const float scale = CurrentScale();
    dirty_ = false;
    builtPictures_ = g_pictures;
    builtScale_ = scale;
    builtFont_ = fontSize;
    builtWidth_ = width;
    TextStyle st;
    st.pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale)));
    st.align = alignment == Alignment::Left ? 0 : alignment == Alignment::Center ? 1 : 2;
    st.effect = effect;
    st.effectColor = effectColor;
    st.effectSize = std::max(1, static_cast<int>(std::lround(2 * scale)));
    st.lineSpacing = static_cast<int>(spacingY * scale);
    const bool wraps = overflow != Overflow::ResizeFreely;
    if (wraps) st.maxWidth = static_cast<int>(width * scale);
    if (overflow == Overflow::ShrinkContent && !text_.empty()) {
        // Smaller until it fits the box, both ways: one long word does not wrap, it is too wide.
        for (int i = 0; i < 24; ++i) {
            Vec2 m = FontLibrary::Measure(text_, st);
            const bool fits = m.y <= height * scale + 0.5f && m.x <= width * scale + 0.5f;
            if (fits || st.pixelSize <= 6) break;
            st.pixelSize = std::max(6, st.pixelSize * 9 / 10);
        }
    }
    if (text_.empty()) {
        picture_.Reset();
        printed_ = {};
    } else if (!g_pictures) {
        picture_.Reset();
        const Vec2 px = FontLibrary::PictureSize(text_, st);
        printed_ = {px.x / scale, px.y / scale};
    } else {
        // The new picture is pinned before the old one is let go: the same text in a new box
        // finds the picture it already had.
        picture_ = TextCache::Shared().Get(text_, st);
        const Image& img = picture_.image();
        printed_ = picture_ ? Vec2{img.width / scale, img.height / scale} : Vec2{};
    }
    if (overflow == Overflow::ResizeFreely) {
        width = printed_.x;
        height = printed_.y;
        builtWidth_ = width;
    } else if (overflow == Overflow::ResizeHeight) {
        height = printed_.y;
    }
}

Vec2 UILabel::printedSize() {
    Rebuild();
    return printed_;
}

void UILabel::Fill(UIDrawList& out, float a, const UIRect& clip) {
    Rebuild();
    const Image& image = picture_.image();
    if (image.Empty()) return;
    Color4 c = color;
    c.a *= a;
    UIRect r = localRect();
    // The picture keeps its own proportions inside the box, aligned like the text.
    float w = std::min(printed_.x, r.x1 - r.x0 + 0.5f), h = printed_.y;
    float x0 = alignment == Alignment::Left ? r.x0 : alignment == Alignment::Center ? (r.x0 + r.x1 - w) * 0.5f : r.x1 - w;
    float y0 = (r.y0 + r.y1 - h) * 0.5f;
    float u1 = printed_.x > 0 ? w / printed_.x : 1.f;
    float v1 = 1.f;
    if (overflow == Overflow::ClampContent && h > r.y1 - r.y0) {
        v1 = (r.y1 - r.y0) / h;  // keep the top lines
        h = r.y1 - r.y0;
        y0 = r.y0;
    }
    EmitQuad(out, {&image, nullptr, picture_.version()}, x0, y0, x0 + w, y0 + h, 0, 0, u1, v1, c, clip);
}

}  // namespace rr
