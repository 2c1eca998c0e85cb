#pragma once
// How one role looks: the jersey in the role's team colour with its number, shorts, sneakers,
// skin tone and hair. Everything but the team colour (from the role table) is chosen here by
// role id, so a role looks the same in every match, menu and picture.
#include <string>

#include "engine/math/Vec.h"
#include "game/content/characters/CharacterSkeleton.h"

namespace rr {

struct BasicRole;

enum class HairStyle {
    Buzz,
    Afro,
    FlatTop,
    Spikes,
    Mohawk,
    BaldBand,  // shaved head and a headband
    Ponytail,
    TopKnot,
    Curls,
    Cornrows,
    Long,
    SidePart,
};

struct RoleLook {
    int roleId = 0;
    SizeClass size = SizeClass::Small;
    bool female = false;  // the roles that play the women's dunk set
    int number = 0;       // on the jersey, front and back
    HairStyle hair = HairStyle::Buzz;
    bool beard = false;

    Color4 jersey;  // the role's team colour
    Color4 trim;    // collar, armholes, number, stripes: reads against the jersey
    Color4 shorts;
    Color4 skin;
    Color4 hairColor;
    Color4 shoe;
    Color4 shoeAccent;
    Color4 sole;
    Color4 sock;
    Color4 band;  // wristbands and headband
};

// The look of a role row: `colorValue` is the jersey, `modelType` 1 the large class.
RoleLook MakeRoleLook(const BasicRole& role);
// The same from the parts of a row (tools and tests without a table).
RoleLook MakeRoleLook(int roleId, int modelType, const Color4& teamColor);

// Perceived brightness 0..1 (Rec. 601 weights).
float Luminance(const Color4& c);

}  // namespace rr
