/*
 * Turns a role's id, model type and team colour into a complete RoleLook. The overload for table
 * rows reduces the row's colour to a Color4 and hands over to the one taking separate parts. That
 * one picks a person from a fixed table, varies him for ids past its end, and derives trim, shorts
 * and shoe colours from the jersey. No state is kept between calls, so equal inputs give equal
 * looks.
 */
#include "game/content/characters/RoleLook.h"

#include <algorithm>
#include <array>

#include "game/data/CsvRecords.h"

namespace rr {
namespace {

constexpr std::array<unsigned, 6> kSkins = {0xF2CBA6, 0xE0AC7E, 0xC68A5E, 0xA06A42, 0x7A4B2C, 0x5A3720};

struct Person {
    int number;
    HairStyle hair;
    unsigned hairColor;
    int skin;  // into kSkins
    bool female;
    bool beard;
    bool darkShoes;
    bool teamSocks;
};

// One entry per shipped role, by id. Roles added later reuse these in turn (shifted so that two
// neighbours never share a face).
constexpr std::array<Person, 12> kPeople = {{
    {1, HairStyle::Spikes, 0x1E1A1A, 2, false, false, false, false},    // 1 Ace
    {23, HairStyle::Mohawk, 0xB5502A, 0, false, false, true, false},    // 2 Blaze
    {50, HairStyle::BaldBand, 0x1E1A1A, 4, false, true, false, true},   // 3 Tank
    {3, HairStyle::SidePart, 0xE3C06A, 1, false, false, false, false},  // 4 Flash
    {7, HairStyle::Ponytail, 0xEDE6D8, 3, true, false, false, true},    // 5 Nova
    {34, HairStyle::FlatTop, 0x3B2618, 0, false, true, true, false},    // 6 Rook
    {11, HairStyle::Cornrows, 0x1E1A1A, 5, false, false, false, true},  // 7 Viper
    {44, HairStyle::Buzz, 0x2A2420, 2, false, true, true, false},       // 8 Titan
    {9, HairStyle::TopKnot, 0x3B2618, 1, true, false, false, false},    // 9 Echo
    {8, HairStyle::Afro, 0x1E1A1A, 4, false, false, true, true},        // 10 Jet
    {21, HairStyle::Long, 0xE3C06A, 0, true, false, false, true},       // 11 Zephyr
    {99, HairStyle::Curls, 0x1E1A1A, 5, false, true, false, false},     // 12 Kong
}};

Color4 Mix(const Color4& a, const Color4& b, float t) { return Color4::Lerp(a, b, t); }

}  // namespace

float Luminance(const Color4& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

RoleLook MakeRoleLook(int roleId, int modelType, const Color4& teamColor) {
    const int n = static_cast<int>(kPeople.size());
    // Ids 1 and 13 both take slot 0, the second with round 1. Ids below 1 stay in round 0, and the
    // double modulo keeps their slot in range: -1 gives 11.
    const int slot = roleId >= 1 ? (roleId - 1) % n : ((roleId % n) + n) % n;
    const int round = roleId >= 1 ? (roleId - 1) / n : 0;
    Person p = kPeople[static_cast<size_t>(slot)];
    if (round > 0) {  // a later role: same build as its slot, another face
        // For id 13, skin 2 becomes 5, half the palette away; a second round brings the slot's own
        // skin back.
        p.skin = (p.skin + 3 * round) % static_cast<int>(kSkins.size());
        // Wrapping by n, the number of people, yields a valid style only while HairStyle has at
        // least n values; both are twelve now. Spikes (3) becomes Curls (8).
        p.hair = static_cast<HairStyle>((static_cast<int>(p.hair) + 5 * round) % n);
        // The wrap keeps the number to two digits: 99 becomes 9 in round 1.
        p.number = (p.number + 10 * round) % 100;
    }

    RoleLook look;
    look.roleId = roleId;
    look.size = modelType == 1 ? SizeClass::Large : SizeClass::Small;
    look.female = p.female;
    look.number = p.number;
    look.hair = p.hair;
    look.beard = p.beard && !p.female;
    look.jersey = teamColor.WithAlpha(1.f);
    look.skin = Color4::Hex(kSkins[static_cast<size_t>(p.skin)]);
    look.hairColor = Color4::Hex(p.hairColor);

    // Light jerseys carry deep navy trim, dark ones white: the number must read from afar.
    const bool light = Luminance(look.jersey) > 0.58f;
    const Color4 navy = Color4::Hex(0x1B2A4A), white = Color4::Hex(0xF7F7F2);
    look.trim = light ? navy : white;
    look.shorts = Mix(look.jersey, Color4::Black(), 0.18f);
    look.band = look.trim;
    if (p.darkShoes) {
        look.shoe = Color4::Hex(0x23232B);
        look.shoeAccent = look.jersey;
        look.sole = white;
    } else {
        look.shoe = white;
        // The shoe is white here, so a light jersey colour is darkened to stand out on it.
        look.shoeAccent = light ? Mix(look.jersey, Color4::Black(), 0.25f) : look.jersey;
        look.sole = Color4::Hex(0xD9D4C7);
    }
    look.sock = p.teamSocks ? look.jersey : white;
    return look;
}

RoleLook MakeRoleLook(const BasicRole& role) {
    // Rows with fewer than three colour values keep this grey. Its luminance is about 0.50, below
    // the 0.58 limit, so it gets white trim.
    Color4 c = Color4::Hex(0x808080);
    if (role.colorValue.size() >= 3)
        c = Color4::FromBytes(std::clamp(role.colorValue[0], 0, 255), std::clamp(role.colorValue[1], 0, 255),
                              std::clamp(role.colorValue[2], 0, 255));
    return MakeRoleLook(role.id, role.modelType, c);
}

}  // namespace rr
