// The extras round each court, in two weights the quality level chooses from: small ones (fences,
// benches, trees, boards, lamps) and big ones (crowds, buildings, skylines). Each set is a lit mesh
// and, where things glow, an unlit one, each cut into sectors round the court (AddInSectors).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtPieces.h"

namespace rr::courtkit {
namespace {

// One builder for each material: what goes into `lit` is shaded, what goes into `glow` is drawn
// unlit. The set functions fill both and Finish turns them into renderers.
struct Sets {
    MeshBuilder lit, glow;
    Sets() {
        lit.SetFlat(true);
        glow.SetFlat(true);
    }
};

// The builder keeps this colour and transform for whatever is added next, so each shape needs its
// own Put first, or it lands on top of the previous one in the same colour.
void Put(MeshBuilder& b, const Vec3& at, const Quat& q, const Color4& c) {
    b.SetColor(c);
    b.SetTransform(Mat4::TRS(at, q, {1, 1, 1}));
}
void Box(MeshBuilder& b, const Vec3& at, const Vec3& size, const Color4& c, float yaw = 0,
         unsigned faces = MeshBuilder::kBoxAll) {
    Put(b, at, Quat::Euler(0, yaw, 0), c);
    b.AddBox(size, faces);
}
// The face of an unturned box that looks along +x, -x, +z or -z.
unsigned FaceToward(bool alongX, float sign) {
    // With `alongX` the sign picks right or left, otherwise front or back. A building at x = 470
    // looks toward -x, so (true, -1) gives the left face, and the same call with the sign turned
    // gives the one to leave out.
    if (alongX) return sign > 0 ? MeshBuilder::kBoxRight : MeshBuilder::kBoxLeft;
    return sign > 0 ? MeshBuilder::kBoxFront : MeshBuilder::kBoxBack;
}
void Post(MeshBuilder& b, const Vec3& foot, float r, float h, const Color4& c, int seg = 6) {
    // Cylinders are placed by their middle, hence half the height on top of the foot.
    Put(b, foot + Vec3{0, h * 0.5f, 0}, Quat::Identity(), c);
    b.AddCylinder(r, r, h, seg, true);
}

// The surroundings stand all round the court, and the camera looks along it from one end or
// over a shoulder: one mesh of them all is never culled, and its every vertex is worked out each
// frame even for the buildings behind the camera. Cut into sectors round the court's middle, each
// its own renderer, the frustum drops what is behind. A part across two sectors is cut with them;
// the pieces still meet exactly, since each triangle goes whole to one of them.
void AddInSectors(const char* name, Transform* root, const Mesh& whole, const MaterialPtr& material) {
    constexpr int kSectors = 8;
    std::vector<Mesh> pieces(kSectors);
    // For each sector, where each vertex of the whole mesh went in that sector's piece; -1 means
    // not copied yet.
    std::vector<std::vector<int32_t>> remap(kSectors, std::vector<int32_t>(whole.positions.size(), -1));
    // The bound `t + 2` leaves out an incomplete triangle at the end of the list.
    for (size_t t = 0; t + 2 < whole.indices.size(); t += 3) {
        const Vec3 c = (whole.positions[whole.indices[t]] + whole.positions[whole.indices[t + 1]] +
                        whole.positions[whole.indices[t + 2]]) *
                       (1.f / 3.f);
        // By angle, the court's length squeezed to its width so that each side gets two sectors.
        const float a = std::atan2(c.z * (kHalfWidth / kHalfLength), c.x);
        // The angle runs from -pi to pi and is spread over 0 to 8: straight along +x it is 0 and
        // gives sector 4. Exactly pi would give 8, one past the end, so the clamp puts it into 7.
        // With the length squeezed, the court's corners lie at 45 degrees, right on a border
        // between sectors.
        const int sector =
            std::clamp(static_cast<int>((a + Mathf::PI) / (2 * Mathf::PI) * kSectors), 0, kSectors - 1);
        Mesh& m = pieces[static_cast<size_t>(sector)];
        std::vector<int32_t>& map = remap[static_cast<size_t>(sector)];
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = whole.indices[t + k];
            // A vertex is copied the first time a triangle of this sector uses it and shared by
            // the later ones. One used on both sides of a cut is copied into both pieces with the
            // same position and normal, so shading does not break at the seam.
            if (map[v] < 0) {
                map[v] = static_cast<int32_t>(m.positions.size());
                m.positions.push_back(whole.positions[v]);
                // Normals, texture coordinates and colours are optional, but where present they
                // run parallel to the positions. They are pushed together with the position to
                // keep one index valid for all of them.
                if (!whole.normals.empty()) m.normals.push_back(whole.normals[v]);
                if (!whole.uvs.empty()) m.uvs.push_back(whole.uvs[v]);
                if (!whole.colors.empty()) m.colors.push_back(whole.colors[v]);
            }
            m.indices.push_back(static_cast<uint32_t>(map[v]));
        }
    }
    for (int i = 0; i < kSectors; ++i) {
        Mesh& m = pieces[static_cast<size_t>(i)];
        // A sector without triangles gets no renderer.
        if (m.indices.empty()) continue;
        m.name = whole.name + " " + std::to_string(i);
        // The arrays were filled directly, not through a builder, so the mesh is marked as changed
        // before it is handed on.
        m.MarkDirty();
        // All pieces share one material and one renderer name; only the mesh names are numbered. A
        // change to the material therefore reaches the whole set.
        AddRenderer(name, root, std::make_shared<Mesh>(std::move(m)), material);
    }
}

// An empty builder makes nothing, so a set without glowing parts costs no extra renderer. The
// glow's name is kept in a local string because its pointer has to last through the call.
void Finish(Sets& s, Transform* root, const char* name) {
    if (s.lit.vertexCount()) AddInSectors(name, root, s.lit.Build(name), MakeMaterial("Rim/Lit", name));
    if (s.glow.vertexCount()) {
        std::string g = std::string(name) + "Glow";
        AddInSectors(g.c_str(), root, s.glow.Build(g), MakeMaterial("Unlit/Texture", g));
    }
}

// Points every `step` along the sides of a rectangle of half extents (x, z).
template <typename F>
void AlongRect(float x, float z, float step, F&& f) {
    // Steps start at the negative end, and the 0.1 keeps rounding from losing the last point. A
    // side that is no multiple of the step ends short: from -270 by 210 the points are -270, -60
    // and 150.
    for (float u = -x; u <= x + 0.1f; u += step) {
        f(Vec3{u, 0, -z}, 0.f);
        f(Vec3{u, 0, z}, 0.f);
    }
    // Starts and stops one step inside, because the corners belong to the loop above and would
    // otherwise be doubled.
    for (float v = -z + step; v <= z - step + 0.1f; v += step) {
        f(Vec3{-x, 0, v}, 90.f);
        f(Vec3{x, 0, v}, 90.f);
    }
}

void Tree(MeshBuilder& b, const Vec3& foot, float h, Lcg& rng) {
    Post(b, foot, 2.2f, h * 0.5f, Color4::Hex(0x7A5230));
    const Color4 leaf = Color4::Lerp(Color4::Hex(0x3E9B48), Color4::Hex(0x5DB85A), rng.Float());
    Put(b, foot + Vec3{0, h * 0.62f, 0}, Quat::Euler(0, rng.Range(0, 90), 0), leaf);
    b.AddIcoSphere(h * 0.26f, 0);
    Put(b, foot + Vec3{h * 0.1f, h * 0.82f, 0}, Quat::Identity(), Color4::Lerp(leaf, Color4::White(), 0.12f));
    b.AddIcoSphere(h * 0.18f, 0);
}

// The generator is shared by reference with the caller: one draw more or less in here changes
// everything that is drawn after it.
void Palm(MeshBuilder& b, const Vec3& foot, float h, float lean, Lcg& rng) {
    // A curved trunk of tilted rings, leaves drooping from the top.
    Vec3 p = foot;
    const int segs = 6;
    const float seg = h / segs;
    Quat tilt = Quat::Euler(0, rng.Range(0, 360), 0);
    for (int i = 0; i < segs; ++i) {
        // The tilt grows ring by ring up to the full lean: a lean of 18 degrees over six rings
        // gives 3, 6, 9, 12, 15 and 18.
        const float a = lean * static_cast<float>(i + 1) / segs;
        Quat q = tilt * Quat::Euler(a, 0, 0);
        Vec3 up = q * Vec3::Up();
        Put(b, p + up * (seg * 0.5f), q, i % 2 ? Color4::Hex(0x9A7448) : Color4::Hex(0x8A653C));
        // Each ring begins with the radius the one below ended with (2.6 to 2.4, then 2.4 to 2.2),
        // and is 5 percent longer than its step so that no wedge opens at the bends.
        b.AddCylinder(2.6f - 0.2f * i, 2.4f - 0.2f * i, seg * 1.05f, 6, true);
        // `p` is the running end of the trunk; after the loop it is the crown, where the leaves
        // are fixed.
        p += up * seg;
    }
    for (int k = 0; k < 7; ++k) {
        // Seven leaves evenly round the crown, each up to 10 degrees off its place and drooping by
        // 20 to 38.
        Quat q = Quat::Euler(0, 360.f / 7 * k + rng.Range(-10, 10), 0) * Quat::Euler(rng.Range(20, 38), 0, 0);
        // The leaf is 28 long and pushed out by half of that, so its inner end meets the top of
        // the trunk. It is tilted a further 12 degrees about its own middle.
        Put(b, p + q * Vec3{0, 0, 14}, q * Quat::Euler(12, 0, 0),
            Color4::Lerp(Color4::Hex(0x2E8B3A), Color4::Hex(0x4DB04A), rng.Float()));
        b.AddBox({6.5f, 0.8f, 28});
    }
    Put(b, p + Vec3{0, -2.f, 0}, Quat::Identity(), Color4::Hex(0x5A3A1E));
    b.AddIcoSphere(2.4f, 0);
}

// At scale 1 the body spans 2 to 12 above the seat and the head 12 to 17. The face kept toward the
// court is the box's +z one, so `yaw` has to turn +z toward the court.
void Person(MeshBuilder& b, const Vec3& seat, float yaw, Lcg& rng, float scale = 1.f) {
    static const Color4 shirts[] = {Color4::Hex(0xF0474C), Color4::Hex(0xFFD34D), Color4::Hex(0x19C3B3),
                                    Color4::Hex(0xFFFFFF), Color4::Hex(0x2F6FE4), Color4::Hex(0xFF8A1F),
                                    Color4::Hex(0x42C964), Color4::Hex(0x8E5AE0)};
    static const Color4 skins[] = {Color4::Hex(0xF2C9A0), Color4::Hex(0xD9A066), Color4::Hex(0xA86B3C),
                                   Color4::Hex(0x6E4326)};
    const float up = rng.Float() < 0.25f ? 3.f : 0.f;  // a few stand and cheer
    // Turned by `yaw` to face the court, from where nobody sees a back or a floor: the thousands
    // of a crowd are a third fewer triangles without them.
    constexpr unsigned kSeen = MeshBuilder::kBoxAll & ~(MeshBuilder::kBoxBack | MeshBuilder::kBoxBottom);
    // The numbers given to Int match the lengths of the two colour tables; a colour added there is
    // not picked until the number grows as well.
    Box(b, seat + Vec3{0, (7 + up) * scale, 0}, Vec3{7, 10, 5} * scale, shirts[rng.Int(8)], yaw, kSeen);
    Box(b, seat + Vec3{0, (14.5f + up) * scale, 0}, Vec3{5, 5, 5} * scale, skins[rng.Int(4)], yaw, kSeen);
}

// ---- small extras -------------------------------------------------------------------------------

void StreetSmall(Sets& s, Transform* root) {
    // Chain-link round the court: posts here, the mesh as a see-through renderer.
    const float fx = 252, fz = 612, h = 46;
    // The posts go into the common lit mesh and are cut into sectors with the rest; the fence
    // itself is built apart because it needs a transparent material.
    AlongRect(fx, fz, 68, [&](const Vec3& p, float) { Post(s.lit, p, 1.4f, h, Color4::Hex(0x9AA2AC)); });
    MeshBuilder fence;
    for (float sx : {-1.f, 1.f}) {
        // Planes are made lying flat. Turned about z, the one for a long side stands up with its
        // first size as the height; turned about x, the one for an end stands with its second.
        // That is why `h` changes places in the two AddPlane calls.
        fence.SetTransform(Mat4::TRS({sx * fx, h * 0.5f, 0}, Quat::Euler(0, 0, 90), {1, 1, 1}));
        fence.AddPlane(h, 2 * fz);
        fence.SetTransform(Mat4::TRS({0, h * 0.5f, sx * fz}, Quat::Euler(90, 0, 0), {1, 1, 1}));
        fence.AddPlane(2 * fx, h);
    }
    Mesh m = fence.Build("Fence");
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3& p = m.positions[i];
        m.uvs[i] = {(std::fabs(p.x) > fx - 1 ? p.z : p.x) / 24.f, p.y / 24.f};
    }
    MakeDoubleSided(m);
    auto mat = MakeMaterial("Rim/Transparent", "Fence");
    mat->SetMainTexture(LatticeTexture(Color4::Hex(0xC9D0D8), 4));
    // Added straight to the root and not through Finish, which is why this set needs the root and
    // the other small ones do not. The fence stays one renderer for the whole court.
    AddRenderer("Fence", root, std::make_shared<Mesh>(std::move(m)), mat);
    // Benches and bins by the sidelines.
    for (float sx : {-1.f, 1.f})
        for (float z : {-160.f, 160.f}) {
            Box(s.lit, {sx * 222, 5, z}, {10, 1.5f, 46}, Color4::Hex(0xB07A44));
            // The backrest is 4 further out than the seat, so the bench faces the court.
            Box(s.lit, {sx * 226, 9, z}, {2, 7, 46}, Color4::Hex(0xB07A44));
            for (float dz : {-18.f, 18.f})
                Box(s.lit, {sx * 222, 2, z + dz}, {8, 4, 2}, Color4::Hex(0x3A3F48));
            Post(s.lit, {sx * 225, 0, z + 40}, 3.5f, 9, Color4::Hex(0x2E7D4F), 8);
        }
}

void ArenaSmall(Sets& s) {
    // Advertising boards along the sidelines and ends, the benches and the scorer's table.
    for (float sx : {-1.f, 1.f}) {
        Box(s.lit, {sx * 232, 4.5f, 0}, {3, 9, 1000}, Color4::Hex(0x111C33));
        for (int i = 0; i < 8; ++i) {
            // Eight panels, 125 apart, centred from -437.5 to 437.5, fill the board's length of
            // 1000. Each is 118 long, which leaves dark gaps of 7.
            const float z = -437.5f + 125.f * i;
            // The board's inner face is at 230.5 and the panel reaches from 230.2 to 230.6, so it
            // stands slightly proud. Flush with the board, the two surfaces would flicker against
            // each other.
            Box(s.glow, {sx * 230.4f, 4.5f, z}, {0.4f, 7, 118},
                i % 2 ? Color4::Hex(0xFF8A1F) : Color4::Hex(0x19C3B3));
        }
        Box(s.lit, {0, 4.5f, sx * 575}, {440, 9, 3}, Color4::Hex(0x111C33));
        Box(s.glow, {0, 4.5f, sx * 573.4f}, {420, 7, 0.4f}, Color4::Hex(0xFFD34D));
        for (int i = -4; i <= 4; ++i) {
            // Nine seats 14 apart, centred at z = -120 on the +x side and at 120 on the other.
            // This leaves the middle of the +x sideline free for the table, which is 90 long.
            Box(s.lit, {sx * 205, 3.5f, static_cast<float>(i) * 14.f - sx * 120}, {8, 7, 8},
                Color4::Hex(0x2F6FE4));
            Box(s.lit, {sx * 209, 8.f, static_cast<float>(i) * 14.f - sx * 120}, {2, 9, 8},
                Color4::Hex(0x2F6FE4));
        }
    }
    Box(s.lit, {212, 6, 0}, {12, 12, 90}, Color4::Hex(0x1B2A4A));
    // The lit strip ends exactly at the table's front, x = 206, and stands out from there toward
    // the court.
    Box(s.glow, {205.8f, 7, 0}, {0.4f, 6, 82}, Color4::Hex(0xF0474C));
}

void BeachSmall(Sets& s) {
    Lcg rng(11);
    const Vec3 palms[] = {{-270, 0, -300}, {280, 0, -120}, {-290, 0, 180},
                          {265, 0, 420},   {-250, 0, 560}, {300, 0, -560}};
    // The palms are the first to draw from the generator, so a palm added or removed also moves
    // the umbrellas and towels below.
    for (const Vec3& p : palms) Palm(s.lit, p, rng.Range(70, 95), rng.Range(14, 24), rng);
    // Umbrellas and towels along the sidelines.
    const Color4 cloth[] = {Color4::Hex(0xF0474C), Color4::Hex(0xFFD34D), Color4::Hex(0x19C3B3),
                            Color4::Hex(0xFF8AD0)};
    for (int i = 0; i < 6; ++i) {
        // Odd and even take turns on the two sides, 160 apart from z = -400 to 400. The foot's x
        // is drawn once and used for pole, shade and towel, which keeps the three together.
        const float sx = i % 2 ? 1.f : -1.f, z = -400.f + 160.f * static_cast<float>(i);
        const Vec3 foot{sx * rng.Range(225, 250), 0, z};
        Post(s.lit, foot, 0.8f, 30, Color4::Hex(0xF4F4F0));
        Put(s.lit, foot + Vec3{0, 29, 0}, Quat::Identity(), cloth[i % 4]);
        s.lit.AddCylinder(20, 0.5f, 7, 8, true);
        // The towel takes the next colour in the table, so it never matches its own umbrella.
        Box(s.lit, foot + Vec3{sx * 14, 0.3f, 8}, {12, 0.6f, 26}, cloth[(i + 1) % 4], rng.Range(-20, 20));
    }
    Box(s.lit, {-228, 4, 40}, {10, 8, 14}, Color4::Hex(0x2F6FE4));
    // The lid is 0.4 wider and longer than the chest and covers its top edge: it spans 7.8 to 9.0
    // where the chest ends at 8.
    Box(s.lit, {-228, 8.4f, 40}, {10.4f, 1.2f, 14.4f}, Color4::Hex(0xF4F4F0));
}

void NightSmall(Sets& s) {
    // Lamp posts with glowing heads, and neon signs on the wall.
    AlongRect(270, 630, 210, [&](const Vec3& p, float) {
        Post(s.lit, p, 1.6f, 90, Color4::Hex(0x2A2F55));
        Box(s.lit, p + Vec3{0, 90, 0}, {10, 3, 10}, Color4::Hex(0x2A2F55));
        // The glowing plate sits partly inside the lamp's head and shows 0.7 below it, at 87.8 to
        // 88.5.
        Box(s.glow, p + Vec3{0, 88.2f, 0}, {8, 0.8f, 8}, Color4::Hex(0xE8F4FF));
    });
    const Color4 neon[] = {Color4::Hex(0xFF4FD8), Color4::Hex(0x3FF2FF), Color4::Hex(0xFFD34D)};
    for (int i = 0; i < 6; ++i) {
        const float sx = i % 2 ? 1.f : -1.f, z = -420.f + 170.f * static_cast<float>(i);
        const Color4 c = neon[i % 3];
        const Vec3 at{sx * 297, 26, z};
        Box(s.lit, at, {2, 26, 60}, Color4::Hex(0x101222));
        // Offsets by `-sx` go toward the court. The sign's board is 1 thick to each side of its
        // middle and the tubes are centred 1.2 out, so they lie on its front. Two bars and two
        // uprights make the frame, and the bar in the middle takes the next neon colour.
        for (float dy : {-12.f, 12.f}) Box(s.glow, at + Vec3{-sx * 1.2f, dy, 0}, {0.5f, 1.2f, 58}, c);
        for (float dz : {-29.f, 29.f}) Box(s.glow, at + Vec3{-sx * 1.2f, 0, dz}, {0.5f, 25, 1.2f}, c);
        Box(s.glow, at + Vec3{-sx * 1.2f, 0, 0}, {0.5f, 4, 30}, neon[(i + 1) % 3]);
    }
}

// ---- big extras ---------------------------------------------------------------------------------

void StreetBig(Sets& s) {
    // A fixed seed gives the same street each time the set is built. All parts draw from it in
    // turn, so a change to the buildings also changes the trees.
    Lcg rng(3);
    const Color4 walls[] = {Color4::Hex(0xC8664A), Color4::Hex(0xE0C9A0), Color4::Hex(0x8FA6BF),
                            Color4::Hex(0xD9A066), Color4::Hex(0xB5533C), Color4::Hex(0xEDE3D0)};
    // `alongZ` says that the front runs along z and looks along x, and `faceSign` which way. On
    // the +x side the call is (-1, true): the left face looks at the court and the right one is
    // left out.
    auto building = [&](const Vec3& foot, const Vec3& size, float faceSign, bool alongZ) {
        const Color4 c = walls[rng.Int(6)];
        // Seen only from the court: no floor, no back (a window is its front alone, the thin
        // sides of a box under a pixel wide); every face left out is vertices not worked out.
        const unsigned front = FaceToward(alongZ, faceSign), back = FaceToward(alongZ, -faceSign);
        Box(s.lit, foot + Vec3{0, size.y * 0.5f, 0}, size, c, 0,
            MeshBuilder::kBoxAll & ~(MeshBuilder::kBoxBottom | back));
        Box(s.lit, foot + Vec3{0, size.y + 2, 0}, size + Vec3{4, 4, 4} * 0.5f,
            Color4::Lerp(c, Color4::Black(), 0.3f), 0, MeshBuilder::kBoxAll & ~back);
        // Windows on the face toward the court.
        const float along = alongZ ? size.z : size.x, across = alongZ ? size.x : size.z;
        // Rows start at 22 and stop 12 below the wall's height: a wall of 110 gets rows at 22, 48
        // and 74. Across a front of 160 there are six columns, from -66 to 54.
        for (float y = 22; y < size.y - 12; y += 26)
            for (float u = -along * 0.5f + 14; u < along * 0.5f - 10; u += 24) {
                // The window's middle is 0.3 in front of the wall and the box is 0.6 thick, so the
                // one face drawn stands 0.6 clear of the wall.
                Vec3 p = alongZ ? Vec3{faceSign * (across * 0.5f + 0.3f), y, u}
                                : Vec3{u, y, faceSign * (across * 0.5f + 0.3f)};
                Box(s.lit, foot + p, alongZ ? Vec3{0.6f, 13, 11} : Vec3{11, 13, 0.6f}, Color4::Hex(0x36506E),
                    0, front);
            }
    };
    for (float sx : {-1.f, 1.f})
        for (float z = -820; z < 820; z += 175)
            building({sx * 470, 0, z + 80}, {120, rng.Range(110, 260), 160}, -sx, true);
    for (float sz : {-1.f, 1.f})
        for (float x = -380; x < 380; x += 190)
            building({x + 90, 0, sz * 900}, {175, rng.Range(130, 300), 110}, -sz, false);
    for (float sx : {-1.f, 1.f})
        for (float z = -600; z <= 600; z += 150)
            Tree(s.lit, {sx * 375, 0, z + rng.Range(-20, 20)}, rng.Range(55, 75), rng);
}

void ArenaBig(Sets& s) {
    Lcg rng(5);
    // Tiered stands on all four sides, a crowd on them.
    const Color4 seat = Color4::Hex(0x2B3F6B), edge = Color4::Hex(0x3C5A94);
    const int tiers = 8;
    for (int t = 0; t < tiers; ++t) {
        // Each tier is a solid block from the floor up to `rise + 12` and stands 20 further out
        // than the last. Tier 3 has its top at 60 and its middle at x = 322; the last one reaches
        // 124 at x = 402, still inside the hall's walls.
        const float rise = 16.f * static_cast<float>(t), out = 20.f * static_cast<float>(t);
        for (float sx : {-1.f, 1.f}) {
            Box(s.lit, {sx * (262 + out), rise * 0.5f + 6, 0}, {20, rise + 12, 1060}, t % 2 ? seat : edge);
            // The end stands grow by 20 to each side with every tier, and the row of people below
            // uses the same widths.
            Box(s.lit, {0, rise * 0.5f + 6, sx * (612 + out)}, {520 + 2 * out, rise + 12, 20},
                t % 2 ? seat : edge);
            // Places are 17 apart and about four in five are taken. A person is 7 wide and shifted
            // by 3 at most, so two neighbours keep at least 4 between them.
            for (float z = -500; z <= 500; z += 17)
                if (rng.Float() < 0.8f)
                    Person(s.lit, {sx * (262 + out), rise + 12, z + rng.Range(-3, 3)}, sx > 0 ? -90.f : 90.f,
                           rng);
            // The yaw turns each person's front inward: -90 and 90 on the sides, 180 and 0 at the
            // ends. With a wrong one the missing backs would show.
            for (float x = -250 - out; x <= 250 + out; x += 17)
                if (rng.Float() < 0.8f)
                    Person(s.lit, {x + rng.Range(-3, 3), rise + 12, sx * (612 + out)}, sx > 0 ? 180.f : 0.f,
                           rng);
        }
    }
    // Light rigs and the scoreboard over the centre.
    for (float sx : {-1.f, 1.f})
        for (float z = -450; z <= 450; z += 150) {
            Box(s.lit, {sx * 160, 352, z}, {24, 4, 24}, Color4::Hex(0x2A3550));
            // The glowing plate overlaps the rig's underside, which is at 350, and reaches down to
            // 349.55.
            Box(s.glow, {sx * 160, 349.8f, z}, {20, 0.5f, 20}, Color4::Hex(0xFFF4D6));
        }
    Box(s.lit, {0, 316, 0}, {64, 40, 64}, Color4::Hex(0x111C33));
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.f * static_cast<float>(k);
        Quat q = Quat::Euler(0, yaw, 0);
        // Position and box are turned by the same quaternion, so one panel is repeated on the four
        // sides. The cube's faces are 32 from its middle, the dark panel reaches out to 32.5 and
        // the orange bar to 32.75, each in front of the last.
        Put(s.glow, q * Vec3{0, 316, 32.3f}, q, Color4::Hex(0x1B2A4A));
        s.glow.AddBox({56, 32, 0.4f});
        Put(s.glow, q * Vec3{0, 316, 32.6f}, q, Color4::Hex(0xFF8A1F));
        s.glow.AddBox({40, 6, 0.3f});
    }
    // Hangs the scoreboard up: from the cube's top at 336 to 416, just under the top of the hall's
    // walls at 420.
    Post(s.lit, {0, 336, 0}, 2, 80, Color4::Hex(0x2A3550));
}

void BeachBig(Sets& s) {
    Lcg rng(17);
    // The lifeguard's tower by the far end.
    const Vec3 tower{300, 0, 380};
    for (float dx : {-9.f, 9.f})
        for (float dz : {-9.f, 9.f}) Post(s.lit, tower + Vec3{dx, 0, dz}, 1.2f, 40, Color4::Hex(0xF4F4F0));
    // The tower is stacked without gaps: legs to 40, deck from 39 to 41, cabin to 61 and the roof
    // from there to 71.
    Box(s.lit, tower + Vec3{0, 40, 0}, {26, 2, 26}, Color4::Hex(0xF4F4F0));
    Box(s.lit, tower + Vec3{0, 51, 0}, {22, 20, 22}, Color4::Hex(0xF0474C));
    Put(s.lit, tower + Vec3{0, 66, 0}, Quat::Euler(0, 45, 0), Color4::Hex(0xF4F4F0));
    s.lit.AddCylinder(22, 0, 10, 4, true);
    // Islands and boats out at sea.
    for (int i = 0; i < 7; ++i) {
        // An angle and a distance from the middle of the court; the angle is turned into radians
        // for cos and sin.
        const float a = rng.Range(0, 360) * Mathf::Deg2Rad, d = rng.Range(1700, 2400);
        const Vec3 at{std::cos(a) * d, -2, std::sin(a) * d};
        Put(s.lit, at, Quat::Identity(),
            Color4::Lerp(Color4::Hex(0x4E9A6A), Color4::Hex(0x7AB86A), rng.Float()));
        // The cone is placed by its middle at -2, so about half of it is under the sea's surface
        // and only the upper half is seen. That makes the bottom cap needless.
        s.lit.AddCylinder(rng.Range(160, 300), 0, rng.Range(90, 200), 7, false);
    }
    for (int i = 0; i < 4; ++i) {
        // One boat for each quarter, within 20 degrees of its diagonal, so no two can end up in
        // the same direction.
        const float a = (45.f + 90.f * i + rng.Range(-20, 20)) * Mathf::Deg2Rad, d = rng.Range(1250, 1500);
        const Vec3 at{std::cos(a) * d, 0, std::sin(a) * d};
        const float yaw = rng.Range(0, 360);
        Box(s.lit, at + Vec3{0, 3, 0}, {14, 6, 40}, Color4::Hex(0xF4F4F0), yaw);
        // Uses the hull's yaw so that the two turn together. The outline's lowest point is -20,
        // and at a height of 26 that puts the sail's foot at 6, on top of the hull.
        Put(s.lit, at + Vec3{0, 26, 0}, Quat::Euler(0, yaw, 0), Color4::Hex(0xFFD34D));
        s.lit.AddExtrusion({{0, -20}, {0, 22}, {16, -20}}, 0.8f);
    }
    // A pier into the sea on one side.
    for (float z = 0; z < 500; z += 60) {
        // Nine pairs of posts, from z = -200 to 280. They start at -4 and end at 8, the middle of
        // the deck's thickness, and the deck runs 20 past them at both ends.
        for (float dx : {-14.f, 14.f}) Post(s.lit, {-700 + dx, -4, -200 + z}, 2, 12, Color4::Hex(0x6B4A2A));
    }
    Box(s.lit, {-700, 8, 40}, {36, 2, 520}, Color4::Hex(0xA07A4E));
}

void NightBig(Sets& s) {
    Lcg rng(23);
    const Color4 lit[] = {Color4::Hex(0xFFD34D), Color4::Hex(0x3FF2FF), Color4::Hex(0xFF4FD8),
                          Color4::Hex(0xFFE9B0)};
    // `face` is a unit direction toward the court along x or z; its larger part decides which way
    // the front runs, and its sign which face to keep.
    auto tower = [&](const Vec3& foot, const Vec3& size, const Vec3& face) {
        const bool alongZ = std::fabs(face.x) > 0.5f;
        const float faceSign = alongZ ? face.x : face.z;
        const unsigned front = FaceToward(alongZ, faceSign), back = FaceToward(alongZ, -faceSign);
        Box(s.lit, foot + Vec3{0, size.y * 0.5f, 0}, size,
            Color4::Lerp(Color4::Hex(0x1B1E3A), Color4::Hex(0x2A2F55), rng.Float()), 0,
            MeshBuilder::kBoxAll & ~(MeshBuilder::kBoxBottom | back));
        const float along = alongZ ? size.z : size.x, across = alongZ ? size.x : size.z;
        for (float y = 24; y < size.y - 10; y += 22)
            for (float u = -along * 0.5f + 12; u < along * 0.5f - 8; u += 20)
                if (rng.Float() < 0.42f) {
                    Vec3 p = alongZ ? Vec3{face.x * (across * 0.5f + 0.3f), y, u}
                                    : Vec3{u, y, face.z * (across * 0.5f + 0.3f)};
                    Box(s.glow, foot + p, alongZ ? Vec3{0.5f, 10, 9} : Vec3{9, 10, 0.5f}, lit[rng.Int(4)], 0,
                        front);
                }
    };
    // Towers are 150 long and 190 apart, and each stands at its own distance, so the skyline is
    // uneven in depth as well as in height.
    for (float sx : {-1.f, 1.f})
        for (float z = -1000; z < 1000; z += 190)
            tower({sx * rng.Range(620, 760), 0, z + 90}, {140, rng.Range(180, 480), 150}, {-sx, 0, 0});
    for (float sz : {-1.f, 1.f})
        for (float x = -560; x < 560; x += 200)
            tower({x + 100, 0, sz * rng.Range(1050, 1200)}, {170, rng.Range(220, 520), 130}, {0, 0, -sz});
    // A billboard over each end.
    for (float sz : {-1.f, 1.f}) {
        Post(s.lit, {0, 0, sz * 760}, 3, 70, Color4::Hex(0x2A2F55));
        Box(s.lit, {0, 95, sz * 760}, {160, 50, 4}, Color4::Hex(0x101222));
        // The board's front is 758 from the middle. The purple panel is centred at 757.7 and the
        // bars at 757.4, each layer nearer the court, so they cover one another in a fixed order.
        Box(s.glow, {0, 95, sz * 757.7f}, {150, 40, 0.5f}, Color4::Hex(0x2A1450));
        Box(s.glow, {0, 95, sz * 757.4f}, {110, 10, 0.5f}, Color4::Hex(0xFF4FD8));
        Box(s.glow, {0, 80, sz * 757.4f}, {70, 4, 0.5f}, Color4::Hex(0x3FF2FF));
    }
}

}  // namespace

// Adds the small set for the mood's kind below `root`. The set function only collects shapes;
// nothing but the street's fence reaches the scene before Finish. A kind without a case would
// leave the builders empty and add nothing.
void BuildSmallExtras(const CourtMood& mood, Transform* root) {
    Sets s;
    switch (mood.kind) {
        case CourtKind::Street:
            StreetSmall(s, root);
            break;
        case CourtKind::Arena:
            ArenaSmall(s);
            break;
        case CourtKind::Beach:
            BeachSmall(s);
            break;
        case CourtKind::Night:
            NightSmall(s);
            break;
    }
    Finish(s, root, "ExtrasSmall");
}

// Works like BuildSmallExtras but under a name of its own, so the two weights are separate
// renderers and a quality level can have one without the other.
void BuildBigExtras(const CourtMood& mood, Transform* root) {
    Sets s;
    switch (mood.kind) {
        case CourtKind::Street:
            StreetBig(s);
            break;
        case CourtKind::Arena:
            ArenaBig(s);
            break;
        case CourtKind::Beach:
            BeachBig(s);
            break;
        case CourtKind::Night:
            NightBig(s);
            break;
    }
    Finish(s, root, "ExtrasBig");
}

}  // namespace rr::courtkit
