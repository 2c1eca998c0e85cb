/*
 * Turns a court id into the two things that depend on it: its slot number, and the full set of
 * colours and light for its look. Of fills a CourtMood in two steps, first the basket colours the
 * courts have in common, then one case per court that adds the rest and overrides where it
 * differs. Both functions work from the id alone and keep no state.
 */
#include "game/content/court/CourtMood.h"

namespace rr {

int CourtSlot(int courtId) {
    const int s = courtId - 1;
    // The exclusive or swaps slots 0 and 1, so court 1 gets slot 1 and court 2 slot 0. The test
    // keeps it off the others, or 2 and 3 would swap too. Ids past 4 stay at id - 1: court 5 gets
    // slot 4.
    return s == 0 || s == 1 ? (s ^ 1) : s;
}

CourtMood CourtMood::Of(int courtId) {
    CourtMood m;
    // Defaults for the basket parts, set before the switch so that a case names only what it
    // changes: the street keeps all four, the arena replaces just the pad.
    m.rim = Color4::Hex(0xFF5A1A);
    m.board = Color4::Hex(0xF4F7FB);
    m.frame = Color4::Hex(0x2A3550);
    m.pad = Color4::Hex(0x2F6FE4);
    // A reference into m, so what the cases write through L is returned with the mood.
    RenderSettings& L = m.light;
    switch (courtId) {
        case 2:  // indoor arena: warm wood, crowd, lights from above
            m.kind = CourtKind::Arena;
            m.sky = Color4::Hex(0x141A2E);
            m.horizon = Color4::Hex(0x1B2A4A);
            m.ground = Color4::Hex(0x1A2238);
            m.apron = Color4::Hex(0x27406E);
            m.floorA = Color4::Hex(0xD49C5E);
            m.floorB = Color4::Hex(0xC98F52);
            m.lines = Color4::Hex(0xFFFFFF);
            m.linesAlt = Color4::Hex(0xFFFFFF);
            m.pad = Color4::Hex(0xFF8A1F);
            L.lightDirection = {0.15f, -1.f, 0.35f};
            L.lightColor = {0.7f, 0.64f, 0.55f, 1};
            L.skyAmbient = {0.42f, 0.42f, 0.5f, 1};
            L.groundAmbient = {0.36f, 0.3f, 0.26f, 1};
            L.fog = true;
            // The same value as the sky above, so distant things fade into the clear colour.
            // Change the two together.
            L.fogColor = Color4::Hex(0x141A2E);
            L.fogStart = 900;
            L.fogEnd = 2200;
            break;
        case 3:  // beach: sand, sea and sky
            m.kind = CourtKind::Beach;
            m.sky = Color4::Hex(0x8FD3F4);
            m.horizon = Color4::Hex(0xCFEFFF);
            m.ground = Color4::Hex(0xD6BE8A);
            m.apron = Color4::Hex(0xCBAE74);
            m.floorA = Color4::Hex(0xDDC692);
            m.floorB = Color4::Hex(0xD3BB85);
            m.lines = Color4::Hex(0x1E6FD0);
            m.linesAlt = Color4::Hex(0xFFFFFF);
            m.frame = Color4::Hex(0xF4F4F0);
            m.pad = Color4::Hex(0x19C3B3);
            L.lightDirection = {0.35f, -1.f, 0.5f};
            L.lightColor = {0.72f, 0.68f, 0.6f, 1};
            L.skyAmbient = {0.48f, 0.53f, 0.6f, 1};
            L.groundAmbient = {0.4f, 0.36f, 0.3f, 1};
            L.fog = true;
            // Matches the horizon rather than the sky, as on the street: the distance fades into
            // the backdrop's lower edge.
            L.fogColor = Color4::Hex(0xCFEFFF);
            L.fogStart = 1100;
            L.fogEnd = 2600;
            break;
        case 4:  // night: dark floor, neon lines and glow
            m.kind = CourtKind::Night;
            m.sky = Color4::Hex(0x0B0B1E);
            m.horizon = Color4::Hex(0x2A1450);
            m.ground = Color4::Hex(0x101222);
            m.apron = Color4::Hex(0x161A33);
            m.floorA = Color4::Hex(0x1D2140);
            m.floorB = Color4::Hex(0x1A1D3A);
            m.lines = Color4::Hex(0x3FF2FF);
            m.linesAlt = Color4::Hex(0xFF4FD8);
            // Set for this court alone, like the shadow colour below; the other courts keep the
            // defaults of both.
            m.glowingLines = true;
            m.rim = Color4::Hex(0xFF4FD8);
            m.board = Color4::Hex(0x2A2F55);
            m.frame = Color4::Hex(0x151833);
            m.pad = Color4::Hex(0x3FF2FF);
            L.lightDirection = {-0.2f, -1.f, 0.45f};
            L.lightColor = {0.5f, 0.46f, 0.66f, 1};
            L.skyAmbient = {0.36f, 0.34f, 0.54f, 1};
            L.groundAmbient = {0.24f, 0.16f, 0.32f, 1};
            L.fog = true;
            L.fogColor = Color4::Hex(0x0B0B1E);
            L.fogStart = 700;
            L.fogEnd = 1900;
            L.shadowColor = {0.02f, 0.0f, 0.06f, 0.4f};
            break;
        // Also catches ids outside 1 to 4, so callers that want the moods to repeat must fold the
        // id first, as CourtTemplates does.
        default:  // 1, sunny street: asphalt, painted lines, chain-link
            m.kind = CourtKind::Street;
            m.sky = Color4::Hex(0x7EC8F2);
            m.horizon = Color4::Hex(0xD8F0FF);
            m.ground = Color4::Hex(0x8C9096);
            m.apron = Color4::Hex(0x4E545C);
            m.floorA = Color4::Hex(0x3F7A8C);
            m.floorB = Color4::Hex(0x2F6272);
            m.lines = Color4::Hex(0xFFFFFF);
            m.linesAlt = Color4::Hex(0xFFD34D);
            L.lightDirection = {0.3f, -1.f, 0.55f};
            L.lightColor = {0.74f, 0.68f, 0.58f, 1};
            L.skyAmbient = {0.48f, 0.52f, 0.6f, 1};
            L.groundAmbient = {0.36f, 0.34f, 0.32f, 1};
            L.fog = true;
            L.fogColor = Color4::Hex(0xD8F0FF);
            L.fogStart = 1000;
            L.fogEnd = 2600;
            break;
    }
    return m;
}

}  // namespace rr
