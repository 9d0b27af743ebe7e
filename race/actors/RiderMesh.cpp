/*
 * Builds the meshes of a rider in a swim ring by stamping scaled, turned and coloured copies of a
 * few shared shapes into one mesh. The colours are settled first: Dressed starts from the rider's
 * own colours and lays the outfit, the character's colours and the tube over them. Build then
 * makes the detailed figure and BuildFar a coarse one in the same pose, both taking those colours,
 * while BuildTube makes the ring alone. Positions are in the model's space, with the floor at y =
 * 0 and the face towards +z.
 */
#include "race/actors/RiderMesh.h"

#include "engine/core/Context.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/actors/Character.h"
#include "race/actors/RiderLook.h"

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshPtr;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Templates shared by all the builds and never changed by them. Most have a radius or side of 1,
// so the size given to Add is the part's real size; the ring and band already have their final
// radius.
struct Parts {
    MeshPtr ring = engine::Shapes::Torus(1.05f, 0.42f, 20, 8, Color::white);
    // Slightly thicker than the ring, 0.43 against 0.42, so that the two surfaces do not coincide.
    MeshPtr band = engine::Shapes::Torus(1.05f, 0.43f, 20, 2, Color::white);
    MeshPtr ball = engine::Shapes::Sphere(1.0f, 6, 10, Color::white);
    // Far away a rider is a ring and three blobs.
    MeshPtr farRing = engine::Shapes::Torus(1.05f, 0.42f, 10, 5, Color::white);
    MeshPtr farBall = engine::Shapes::Sphere(1.0f, 4, 6, Color::white);
    MeshPtr smallBall = engine::Shapes::Sphere(1.0f, 4, 6, Color::white);
    MeshPtr limb = engine::Shapes::Cylinder(1.0f, 1.0f, 8, Color::white);
    MeshPtr cone = engine::Shapes::Cone(1.0f, 1.0f, 8, Color::white);
    MeshPtr box = engine::Shapes::Box(Vector3::one, Color::white);
    MeshPtr hoop = engine::Shapes::Torus(1.0f, 0.12f, 16, 4, Color::white);
    MeshPtr handle = engine::Shapes::Torus(1.0f, 0.14f, 8, 3, Color::white);
};

// Made once per engine context.
const Parts& Shared() {
    return engine::Current<Parts>();
}

// Collects the parts of one model. Each build uses a fresh Builder and moves the mesh out at the
// end.
class Builder {
  public:
    Mesh mesh;

    void Add(const MeshPtr& part, const Vector3& at, const Vector3& size, const Color& colour,
             const Quaternion& turn = Quaternion::identity) {
        // The size applies along the part's own axes, before the turn, so a long part is stretched
        // first and then aimed.
        mesh.Append(*part, Matrix4x4::TRS(at, turn, size), colour);
    }
    // A rounded limb from a to b.
    void Limb(const Vector3& a, const Vector3& b, float radius, const Color& colour) {
        const Vector3 d = b - a;
        // The unit cylinder stands along y, so it is stretched to the distance, centred on the
        // midpoint and turned from up to d. From hip (0.2, 0.62, 0.05) to knee (0.24, 0.85, 0.72)
        // the length is about 0.71.
        Add(Shared().limb, (a + b) * 0.5f, Vector3(radius, d.Magnitude(), radius), colour,
            Quaternion::FromToRotation(Vector3::up, d));
        // Only the b end is rounded. Chained limbs must therefore run outwards, hip to knee and
        // then knee to foot, so that the ball fills the joint; the a end has to be hidden in the
        // body or in the previous ball.
        Add(Shared().smallBall, b, Vector3::one * radius, colour);
    }
};

// The ring with a pale band round its top, so it reads as an inflatable from afar, and a grip on each
// side under the rider's hands.
void AddTube(Builder& b, const Color& tube) {
    // Raised by its own thickness of 0.42, so the ring's underside rests on the floor.
    b.Add(Shared().ring, Vector3(0, 0.42f, 0), Vector3::one, tube);
    b.Add(Shared().band, Vector3(0, 0.47f, 0), Vector3(1.0f, 0.45f, 1.0f),
          Color::Lerp(tube, Color::white, 0.55f));
    // A quarter turn about z stands the flat torus upright, in line with the direction of travel.
    for (float side : {-1.0f, 1.0f})
        b.Add(Shared().handle, Vector3(side * 1.0f, 0.8f, 0.18f), Vector3::one * 0.2f,
              Color::Lerp(tube, Color::black, 0.3f), Quaternion::Euler(0.0f, 0.0f, 90.0f));
}

// The kinds KnowsHeadgear accepts. Keep the names in step with the branches of AddHeadgear: one
// added only here passes the check but draws nothing, and the rider shows its own hair.
const char* const kHeadgear[] = {
    "",           "cap",         "snorkel",   "afro", "propeller_beanie", "sailor_beard",
    "shark_hood", "blonde_hair", "afro_puffs"};

constexpr float kHeadY = 1.74f;
constexpr float kHeadRadius = 0.33f;
// Hair, headgear and face are all placed relative to this point, so they follow when it moves; the
// neck and shoulders have positions of their own.
const Vector3 kHead(0.0f, kHeadY, -0.05f);

void AddHair(Builder& b, const std::string& style, const Color& c) {
    const Parts& p = Shared();
    // Bald and mohawk leave before the cap of hair is added. Short has no branch below, so the cap
    // alone is its whole style, as it would be for an unknown name.
    if (style == "bald") return;
    if (style == "mohawk") {
        b.Add(p.box, kHead + Vector3(0, 0.3f, -0.02f), Vector3(0.09f, 0.22f, 0.62f), c);
        return;
    }
    // A cap of hair over the crown and the back of the head.
    b.Add(p.ball, kHead + Vector3(0, 0.08f, -0.05f), Vector3(0.35f, 0.3f, 0.35f), c);
    if (style == "ponytail") {
        b.Add(p.ball, kHead + Vector3(0, 0.12f, -0.38f), Vector3::one * 0.12f, c);
        // Tipped by 160 degrees, the cone's point hangs down behind the head.
        b.Add(p.cone, kHead + Vector3(0, 0.1f, -0.42f), Vector3(0.12f, 0.5f, 0.12f), c,
              Quaternion::Euler(160.0f, 0.0f, 0.0f));
    } else if (style == "bun") {
        b.Add(p.ball, kHead + Vector3(0, 0.38f, -0.08f), Vector3::one * 0.16f, c);
    } else if (style == "spiky") {
        for (int k = 0; k < 5; ++k) {
            // Five spikes fan from -40 to 40 degrees. The first sits at x = -40 * 0.004 = -0.16
            // and turns by +40 about z, which leans it outwards to that same side; the middle one
            // has no sideways lean.
            const float a = -40.0f + 20.0f * static_cast<float>(k);
            b.Add(p.cone, kHead + Vector3(a * 0.004f, 0.22f, -0.05f), Vector3(0.09f, 0.3f, 0.09f), c,
                  Quaternion::Euler(-15.0f, 0.0f, -a));
        }
    } else if (style == "long") {
        b.Add(p.box, kHead + Vector3(0, -0.2f, -0.22f), Vector3(0.62f, 0.6f, 0.2f), c);
    } else if (style == "curly") {
        for (int k = 0; k < 8; ++k) {
            // Eight curls, 45 degrees apart, circle the head at a radius of 0.27; the 0.05 taken
            // off z centres them on the cap of hair.
            const float a = static_cast<float>(k) * engine::Mathf::PI / 4.0f;
            b.Add(p.ball,
                  kHead + Vector3(engine::Mathf::Cos(a) * 0.27f, 0.2f, engine::Mathf::Sin(a) * 0.27f - 0.05f),
                  Vector3::one * 0.14f, c);
        }
    }
}

void AddGlasses(Builder& b, const Color& frame) {
    // The hoops lie flat as made, so a quarter turn about x makes them face forward. Their inner
    // edges are about 0.06 apart, which the bridge of 0.08 spans.
    for (float x : {-0.12f, 0.12f})
        b.Add(Shared().hoop, kHead + Vector3(x, 0.03f, 0.31f), Vector3::one * 0.09f, frame,
              Quaternion::Euler(90, 0, 0));
    b.Add(Shared().box, kHead + Vector3(0, 0.03f, 0.32f), Vector3(0.08f, 0.02f, 0.02f), frame);
}

// Each kind has an outline of its own, so two skins never look alike at a glance. Headgear that covers
// the head replaces the character's own hair.
bool AddHeadgear(Builder& b, const std::string& kind, const RiderMesh::Colours& c) {
    const Parts& p = Shared();
    const Color dark(0.12f, 0.08f, 0.06f), white(0.97f, 0.97f, 0.97f), lens(0.25f, 0.85f, 0.95f);
    // The one kind here that does not return true: it falls through to the end, so the character's
    // own hair is drawn along with the cap.
    if (kind == "cap") {
        b.Add(p.ball, kHead + Vector3(0, 0.12f, 0), Vector3(0.35f, 0.25f, 0.35f), c.shorts);
        b.Add(p.box, kHead + Vector3(0, 0.14f, 0.36f), Vector3(0.46f, 0.04f, 0.3f), c.shorts);
    } else if (kind == "snorkel") {
        // A bald head, a mask over the eyes and the snorkel standing up beside the head.
        b.Add(p.hoop, kHead + Vector3(0, 0.05f, 0), Vector3(0.34f, 0.3f, 0.34f), c.chest);
        b.Add(p.ball, kHead + Vector3(0, 0.05f, 0.26f), Vector3(0.27f, 0.14f, 0.1f), dark);
        // The lens reaches z = 0.29 + 0.08 = 0.37, just past the dark ball's 0.36, and is smaller
        // across, so the dark one shows round it as a frame.
        b.Add(p.ball, kHead + Vector3(0, 0.05f, 0.29f), Vector3(0.23f, 0.11f, 0.08f), lens);
        const Color tube(1.0f, 0.5f, 0.1f);
        b.Limb(kHead + Vector3(0.12f, -0.16f, 0.3f), kHead + Vector3(0.34f, -0.12f, 0.12f), 0.05f, tube);
        // Starts where the mouthpiece limb ends, whose closing ball covers the bend.
        b.Limb(kHead + Vector3(0.34f, -0.12f, 0.12f), kHead + Vector3(0.4f, 0.62f, 0.02f), 0.055f, tube);
        return true;
    } else if (kind == "afro") {
        b.Add(p.ball, kHead + Vector3(0, 0.2f, -0.08f), Vector3::one * 0.52f, dark);
        return true;
    } else if (kind == "propeller_beanie") {
        // Thick glasses and a beanie with a propeller on top.
        AddGlasses(b, dark);
        b.Add(p.ball, kHead + Vector3(0, 0.1f, -0.02f), Vector3(0.36f, 0.28f, 0.36f), c.shorts);
        b.Add(p.limb, kHead + Vector3(0, 0.44f, -0.02f), Vector3(0.03f, 0.14f, 0.03f), dark);
        const Color blade(1.0f, 0.82f, 0.1f), other(0.9f, 0.2f, 0.2f);
        b.Add(p.box, kHead + Vector3(0, 0.52f, -0.02f), Vector3(0.82f, 0.03f, 0.12f), blade,
              Quaternion::Euler(0.0f, 20.0f, 0.0f));
        b.Add(p.ball, kHead + Vector3(0, 0.53f, -0.02f), Vector3::one * 0.05f, other);
        return true;
    } else if (kind == "sailor_beard") {
        // A brimmed white hat pulled down over the hair and a full white beard.
        b.Add(p.limb, kHead + Vector3(0, 0.3f, -0.02f), Vector3(0.3f, 0.2f, 0.3f), white);
        b.Add(p.limb, kHead + Vector3(0, 0.2f, -0.02f), Vector3(0.45f, 0.05f, 0.45f), white);
        b.Add(p.hoop, kHead + Vector3(0, 0.25f, -0.02f), Vector3(0.31f, 0.5f, 0.31f),
              Color(0.1f, 0.15f, 0.45f));
        // Stands in for the hair under the hat, as returning true keeps AddHair from running.
        b.Add(p.ball, kHead + Vector3(0, 0.1f, -0.04f), Vector3(0.34f, 0.22f, 0.34f), white);
        const Color beard(0.92f, 0.92f, 0.9f);
        b.Add(p.ball, kHead + Vector3(0, -0.22f, 0.17f), Vector3(0.3f, 0.28f, 0.2f), beard);
        b.Add(p.ball, kHead + Vector3(0, -0.04f, 0.3f), Vector3(0.16f, 0.05f, 0.05f), beard);  // moustache
        return true;
    } else if (kind == "shark_hood") {
        // A grey hood round the face with a row of teeth over the brow and a tall fin on top.
        const Color grey(0.45f, 0.55f, 0.65f);
        b.Add(p.ball, kHead + Vector3(0, 0.08f, -0.15f), Vector3(0.4f, 0.38f, 0.36f), grey);
        // Teeth at x = -0.2, -0.1, 0, 0.1 and 0.2; the 200 degree turn points them down and
        // slightly back.
        for (int k = 0; k < 5; ++k) {
            const float x = -0.2f + 0.1f * static_cast<float>(k);
            b.Add(p.cone, kHead + Vector3(x, 0.3f, 0.2f), Vector3(0.045f, 0.11f, 0.045f), white,
                  Quaternion::Euler(200.0f, 0.0f, 0.0f));
        }
        // Squeezing the cone to 0.09 across but 0.42 deep flattens it into a fin, and the negative
        // turn about x sweeps its tip backwards.
        b.Add(p.cone, kHead + Vector3(0, 0.36f, -0.14f), Vector3(0.09f, 0.8f, 0.42f), grey,
              Quaternion::Euler(-28.0f, 0.0f, 0.0f));
        return true;
    } else if (kind == "blonde_hair") {
        const Color blonde(0.98f, 0.85f, 0.35f);
        b.Add(p.ball, kHead + Vector3(0, 0.08f, -0.05f), Vector3(0.36f, 0.31f, 0.36f), blonde);
        b.Add(p.box, kHead + Vector3(0, -0.22f, -0.22f), Vector3(0.66f, 0.66f, 0.22f), blonde);
        return true;
    } else if (kind == "afro_puffs") {
        b.Add(p.ball, kHead + Vector3(0, 0.08f, -0.05f), Vector3(0.35f, 0.3f, 0.35f), dark);
        for (float x : {-0.32f, 0.32f})
            b.Add(p.ball, kHead + Vector3(x, 0.26f, -0.05f), Vector3::one * 0.22f, dark);
        return true;
    }
    // Tells Build to add the character's own hair: reached after a cap and for a kind that has no
    // branch.
    return false;
}

}  // namespace

bool RiderMesh::KnowsHeadgear(const std::string& kind) {
    for (const char* known : kHeadgear)
        if (kind == known) return true;
    return false;
}

RiderMesh::Colours RiderMesh::OwnColours(const RiderLook& look) {
    // Shorts a shade darker than the top; the ring in the top's colour brightened, so it stands out.
    const Color shorts = Color::Lerp(look.body, Color::black, 0.35f);
    // Lerp moves by the given share towards the second colour: a top of (1, 0.5, 0) gives shorts
    // of (0.65, 0.325, 0) and a ring of (1, 0.6, 0.2).
    return {look.head, shorts, look.body, Color::Lerp(look.body, Color::white, 0.2f), ""};
}

// Later layers overwrite earlier ones, so the order of the steps decides which colour wins.
// Without a character the rider keeps its own colours.
RiderMesh::Colours RiderMesh::Dressed(const RiderLook& look, const Character* character) {
    Colours colours = OwnColours(look);
    if (!character) return colours;
    const PlayerSkin& skin = character->Skin();
    // An unnamed skin counts as no outfit and leaves the shorts, chest and headgear as they were.
    if (!skin.Name.empty()) {
        colours.shorts = skin.ShortsMaterial.color;
        colours.headgear = skin.HeadgearTemplate;
        colours.chest = skin.ChestgearMaterial.color;
    }
    // Must come after the outfit: for a character that carries a rider, the torso colour replaces
    // the chestgear colour just set, while the outfit's shorts and headgear stay.
    if (character->Rider()) {
        colours.skin = character->HeadColor();
        colours.chest = character->TorsoColor();
    }
    // Only the name decides whether there is a tube, so the fallback named "none" in PlayerSkin
    // would count as one and paint the ring white.
    if (!character->Tube().name.empty()) colours.tube = character->Tube().color;
    return colours;
}

MeshPtr RiderMesh::BuildTube(const Color& tube) {
    Builder b;
    AddTube(b, tube);
    return std::make_shared<Mesh>(std::move(b.mesh));
}

// Hips, torso, head and hair cap use the same positions and sizes as in Build, so the figure keeps
// its outline when the renderer swaps meshes. Limbs, face and headgear are left out, and every
// hair style becomes the same cap.
MeshPtr RiderMesh::BuildFar(const RiderLook& look, const Colours& c) {
    const Parts& p = Shared();
    Builder b;
    const float w = look.build;
    b.Add(p.farRing, Vector3(0, 0.42f, 0), Vector3::one, c.tube);
    b.Add(p.farBall, Vector3(0, 0.62f, -0.05f), Vector3(0.42f * w, 0.3f, 0.4f), c.shorts);
    b.Add(p.farBall, Vector3(0, 1.1f, -0.12f), Vector3(0.37f * w, 0.5f, 0.3f), c.chest);
    b.Add(p.farBall, kHead, Vector3::one * kHeadRadius, c.skin);
    // A bald rider still gets this ball, but in the skin tone, so it reads as part of the head.
    b.Add(p.farBall, kHead + Vector3(0, 0.1f, -0.05f), Vector3(0.35f, 0.3f, 0.35f),
          look.hair == "bald" ? c.skin : look.hairColor);
    return std::make_shared<Mesh>(std::move(b.mesh));
}

MeshPtr RiderMesh::Build(const RiderLook& look, const Colours& c) {
    const Parts& p = Shared();
    Builder b;
    // Build widens the body sideways only; heights, depths and the head stay the same for every
    // rider.
    const float w = look.build;
    AddTube(b, c.tube);
    // Seated in the hole, legs over the front of the ring, hands on its sides.
    b.Add(p.ball, Vector3(0, 0.62f, -0.05f), Vector3(0.42f * w, 0.3f, 0.4f), c.shorts);
    b.Add(p.ball, Vector3(0, 1.1f, -0.12f), Vector3(0.37f * w, 0.5f, 0.3f), c.chest);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 hip(side * 0.2f * w, 0.62f, 0.05f), knee(side * 0.24f * w, 0.85f, 0.72f),
            foot(side * 0.26f * w, 0.62f, 1.2f);
        b.Limb(hip, knee, 0.14f, c.skin);
        b.Limb(knee, foot, 0.12f, c.skin);
        // The hand is the one joint not scaled by the build, because the grips stay at x = 1
        // either way. At a build of 1.25 the elbow moves out to 0.775, still inside the hand's
        // 0.86.
        const Vector3 shoulder(side * 0.36f * w, 1.38f, -0.12f), elbow(side * 0.62f * w, 1.05f, 0.0f),
            hand(side * 0.86f, 0.82f, 0.2f);
        b.Limb(shoulder, elbow, 0.1f, c.skin);
        b.Limb(elbow, hand, 0.09f, c.skin);
    }
    b.Add(p.limb, Vector3(0, 1.5f, -0.08f), Vector3(0.13f, 0.2f, 0.13f), c.skin);
    b.Add(p.ball, kHead, Vector3::one * kHeadRadius, c.skin);
    const Color eye(0.08f, 0.08f, 0.12f), mouth(0.75f, 0.2f, 0.25f);
    // The head's surface at this spot lies at about z = 0.31 from its centre and the eyes reach
    // 0.32, so they stand out only slightly. Moved back by more than that 0.01 they would vanish
    // into the head.
    for (float x : {-0.11f, 0.11f})
        b.Add(p.smallBall, kHead + Vector3(x, 0.04f, 0.29f), Vector3(0.05f, 0.06f, 0.03f), eye);
    b.Add(p.box, kHead + Vector3(0, -0.12f, 0.3f), Vector3(0.14f, 0.035f, 0.03f), mouth);
    // Headgear goes first because its result decides whether hair is added at all; adding both
    // would push hair through hoods and hats.
    if (!AddHeadgear(b, c.headgear, c)) AddHair(b, look.hair, look.hairColor);
    return std::make_shared<Mesh>(std::move(b.mesh));
}
