// The game's shaders as the game registers them at boot: found by the names and properties its
// materials use, and drawn right through the renderer's variants (textured or not, fog on or off,
// rigid and blended skins with their outline).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Shader.h"
#include "support/RenderGlFixture.h"

namespace rr {
namespace {

TEST(GameShaders, TheGameFindsItsShadersAndProperties) {
    struct Want {
        const char* shader;
        std::vector<const char*> props;
    };
    const Want wants[] = {
        {"Rim/Toon", {"_White", "_ONOFF", "_OutLineRange", "_MainTex", "_MinTex", "_Color", "_Flat"}},
        {"Unlit/Texture", {"_MainTex"}},  // the low-quality skin, the engine's
        {"Rim/Lit", {"_MainTex", "_Color"}},
        {"Rim/Boards", {"_BoardLight", "_BoardDark", "_Boards"}},
        {"Rim/Stands", {"_Seats", "_Edge", "_Rise", "_Band"}},
        {"Rim/Transparent", {"_Alpha", "_MainTex", "_Color"}},
        {"Rim/Fade", {"_Alpha"}},
        {"Rim/Decal", {"_Alpha"}},
        {"Rim/Zone", {"_Color", "_Alpha"}},
        {"Rim/Ball", {"_LightFlash", "_Color"}},
    };
    for (const Want& w : wants) {
        Shader* s = Shader::Find(w.shader);
        ASSERT_NE(s, nullptr) << w.shader;
        for (const char* p : w.props)
            EXPECT_NE(s->FindProperty(Shader::PropertyToID(p)), nullptr) << w.shader << " " << p;
    }
    EXPECT_TRUE(Shader::Find("Rim/Toon")->hasOutline());
}

class GameShadersGl : public test::RenderGlTest {};

TEST_F(GameShadersGl, CourtAndPlayerMaterialsWithAndWithoutATextureColourTheirPixels) {
    CheckTexturedAndUntexturedColourTheirPixels({"Rim/Lit", "Rim/Toon"});
}

TEST_F(GameShadersGl, FogTintsThePlayersOnlyWhileItIsOn) { CheckFogTintsOnlyWhileItIsOn({"Rim/Toon"}); }

TEST_F(GameShadersGl, RigidAndBlendedPlayerSkinsFollowTheirBones) {
    CheckRigidAndBlendedSkinsFollowTheirBones("Rim/Toon");
}

}  // namespace
}  // namespace rr
