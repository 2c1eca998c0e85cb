// The in-match hints' pictures: what to do next, drawn as a pin over its target ("ui_hint_pick",
// "ui_hint_strike", "ui_hint_protect", "ui_hint_dunk", "ui_hint_shoot") and as an arrow at the
// screen edge pointing right, the HUD turns it to the edge ("ui_hint_edge_" + the same words).
// Each hint has its own symbol as well as its colour: a ball to pick up, a burst to strike, a
// shield to protect, a hoop to dunk at, a target to shoot at.
#include <cairo.h>

#include <cmath>

#include "game/content/sprites/SpritePaint.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {
using namespace paint;

enum class Hint { Pick, Strike, Protect, Dunk, Shoot };

Rgb HintColour(Hint h) {
    switch (h) {
        case Hint::Pick:
            return kTeal;
        case Hint::Strike:
            return kRed;
        case Hint::Protect:
            return kGold;
        case Hint::Dunk:
            return kOrange;
        case Hint::Shoot:
            return kGreen;
    }
    return kTeal;
}

void Shield(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.75, cx + r * 0.9, cy - r * 0.8, cx + r * 0.9, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.95, cy + r * 0.1, cx + r * 0.5, cy + r * 0.7, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.7, cx - r * 0.95, cy + r * 0.1, cx - r * 0.9, cy - r * 0.8);
    cairo_curve_to(cr, cx - r * 0.9, cy - r * 0.8, cx - r * 0.55, cy - r * 0.75, cx, cy - r);
    cairo_close_path(cr);
}

// The hint's symbol, centred at (cx, cy) within a circle of radius r.
void Symbol(cairo_t* cr, Hint h, double cx, double cy, double r) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (h) {
        case Hint::Pick: {
            Basketball(cr, cx, cy + r * 0.18, r * 0.62, 2.5);
            // A chevron over it: up into the hands.
            cairo_move_to(cr, cx - r * 0.42, cy - r * 0.52);
            cairo_line_to(cr, cx, cy - r * 0.88);
            cairo_line_to(cr, cx + r * 0.42, cy - r * 0.52);
            Colour(cr, kWhite);
            cairo_set_line_width(cr, r * 0.2);
            cairo_stroke(cr);
            break;
        }
        case Hint::Strike:
            Star(cr, cx, cy, r * 0.95, r * 0.45, 8);
            FillAndOutline(cr, kWhite, 2.5);
            Star(cr, cx, cy, r * 0.5, r * 0.24, 8);
            Colour(cr, kRed);
            cairo_fill(cr);
            break;
        case Hint::Protect:
            Shield(cr, cx, cy, r * 0.9);
            FillAndOutline(cr, kWhite, 2.5);
            cairo_move_to(cr, cx - r * 0.35, cy);
            cairo_line_to(cr, cx - r * 0.05, cy + r * 0.3);
            cairo_line_to(cr, cx + r * 0.4, cy - r * 0.3);
            Colour(cr, kInk);
            cairo_set_line_width(cr, r * 0.16);
            cairo_stroke(cr);
            break;
        case Hint::Dunk: {
            Basketball(cr, cx, cy - r * 0.42, r * 0.42, 2.0);
            // The rim and a short net under it.
            cairo_save(cr);
            cairo_translate(cr, cx, cy + r * 0.22);
            cairo_scale(cr, 1, 0.32);
            cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * M_PI);
            cairo_restore(cr);
            Colour(cr, kInk);
            cairo_set_line_width(cr, r * 0.22);
            cairo_stroke_preserve(cr);
            Colour(cr, kWhite);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx + k * r * 0.3, cy + r * 0.3);
                cairo_line_to(cr, cx + k * r * 0.18, cy + r * 0.85);
            }
            Colour(cr, kWhite, 0.9);
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
            break;
        }
        case Hint::Shoot:
            for (int ring = 0; ring < 3; ++ring) {
                Circle(cr, cx, cy, r * (0.9 - ring * 0.3));
                Colour(cr, ring % 2 == 0 ? kWhite : kInk);
                cairo_fill(cr);
            }
            Circle(cr, cx, cy, r * 0.9);
            Colour(cr, kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
    }
}

// A round badge with the symbol, on a tip pointing down at the target.
void PaintPointer(cairo_t* cr, double w, double h, Hint hint) {
    const Rgb c = HintColour(hint);
    const double cx = w / 2, r = w / 2 - 5, cy = r + 4, tip = h - 3;
    cairo_new_path(cr);
    const double t = std::asin(r / (tip - cy));
    cairo_move_to(cr, cx, tip);
    cairo_arc(cr, cx, cy, r, M_PI / 2 + t, M_PI / 2 - t + 2 * M_PI);
    cairo_close_path(cr);
    VerticalGradient(cr, 0, h, Lighter(c, 0.25), Darker(c, 0.15));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r - 6);
    Colour(cr, kWhite, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Symbol(cr, hint, cx, cy, r * 0.62);
}

// An arrow pointing right (+x) with the symbol in its body.
void PaintEdge(cairo_t* cr, double w, double h, Hint hint) {
    const Rgb c = HintColour(hint);
    const double m = 4, mid = h / 2, neck = w * 0.62;
    double pts[] = {m,   mid - h * 0.3, neck,  mid - h * 0.3, neck,          m, w - m,
                    mid, neck,          h - m, neck,          mid + h * 0.3, m, mid + h * 0.3};
    Polygon(cr, pts, 7);
    VerticalGradient(cr, 0, h, Lighter(c, 0.25), Darker(c, 0.15));
    cairo_fill_preserve(cr);
    Colour(cr, kInk);
    cairo_set_line_width(cr, kLineSmall);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Symbol(cr, hint, w * 0.36, mid, h * 0.26);
}

struct Named {
    const char* word;
    Hint hint;
};
constexpr Named kHints[] = {{"pick", Hint::Pick},
                            {"strike", Hint::Strike},
                            {"protect", Hint::Protect},
                            {"dunk", Hint::Dunk},
                            {"shoot", Hint::Shoot}};

}  // namespace

void AddHintSprites(AtlasBuilder& b) {
    const Vec2 tip{0.5f, 0.0f};  // the pin is placed by its tip
    for (const Named& n : kHints) {
        const Hint h = n.hint;
        b.Add(
            std::string("ui_hint_") + n.word, 96, 110,
            [h](cairo_t* cr, double w, double ht) { PaintPointer(cr, w, ht, h); }, {}, tip);
        b.Add(std::string("ui_hint_edge_") + n.word, 92, 76,
              [h](cairo_t* cr, double w, double ht) { PaintEdge(cr, w, ht, h); });
    }
}

}  // namespace rr
