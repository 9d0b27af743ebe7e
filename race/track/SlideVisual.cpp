/*
 * Builds the visible world around a slide out of merged meshes hung under a single root object,
 * then keeps the booster and ramp part up to date. Start fixes the deck height before anything
 * else, because the pillars, the ground and the palms take their heights from GroundHeight, which
 * never goes below it. BuildElements puts its objects under a child of their own, so LateUpdate
 * can throw away and rebuild that child alone when a position or the cue palette changes. Long
 * things are cut into runs of nodes or tiles of ground, and the costly ones carry a simpler far
 * mesh.
 */
#include "race/track/SlideVisual.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/math/Mathf.h"
#include "game/WaterMaterial.h"
#include "race/track/BoosterVisual.h"
#include "race/track/Ramp.h"
#include "race/track/SceneryMesh.h"
#include "race/track/Slide.h"
#include "race/track/SlideEndArea.h"
#include "race/track/SlideMesh.h"
#include "race/track/SpeedBooster.h"
#include "race/track/TextureRoller.h"
#include "race/track/Track.h"
#include "services/CuePalette.h"

using engine::Color;
using engine::GameObject;
using engine::Mathf;
using engine::MeshRenderer;
using engine::Vector3;

namespace {

// Shell and water pieces span this many nodes, pillar pieces four times as many and palm pieces
// twice as many.
constexpr int kChunkNodes = 48;
constexpr float kFarDistance = 90.0f;
// Right under a sampled node the ground lies 14 below it, then drops 0.6 for each unit of
// horizontal distance until it meets the deck.
constexpr float kHillBelowSlide = 14.0f;
constexpr float kHillSlope = 0.6f;

// Hands the renderer back so that the caller can add a far mesh or replace the material. Callers
// that only set flags write them into the material the new renderer already has.
MeshRenderer* AddMesh(GameObject* parent, const char* name, engine::MeshPtr mesh) {
    GameObject* object = GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    return renderer;
}

// The slide seen from inside its rims and outside its shell, the ground from above, closed pillars:
// their back faces never show, and a software renderer would fill them all the same.
engine::MaterialPtr OneSided() {
    auto material = std::make_shared<engine::Material>();
    material->cullBackFaces = true;
    return material;
}

// Scenery is scattered by a hash of its place, never by the game's random generator, so the
// decorations never change what the race draws from it.
float Hash(uint32_t a, uint32_t b) {
    // The unsigned products wrap on purpose, and the low 24 bits divided by their maximum give a
    // value from 0 to 1, both ends included. The second argument can serve as a channel: the palms
    // pass 1 to 5 to get separate values for the same node.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Scales brightness from 0.92 at t = 0 to 1.08 at t = 1, so t = 0.5 leaves the colour as it is.
// Alpha is kept.
Color Vary(const Color& c, float t) {
    const float k = 0.92f + 0.16f * t;
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

}  // namespace

// Returns early without visuals or with fewer than three nodes. elements_ then stays empty, which
// is what makes LateUpdate skip its rebuild.
void SlideVisual::Start() {
    // The slide's looks, scenery and finish are for the eye alone; a headless race is built without them.
    if (!engine::Application::visualsShown()) return;
    Slide* slide = GetComponent<Slide>();
    if (!slide || slide->NodeCount() < 3) return;
    GameObject* root = GameObject::Create("SlideVisual", gameObject());
    Track* track = engine::FindObjectOfType<Track>();
    // The fallback deck lies 3 below the slide's last node. When the first centre parking place
    // exists, the deck goes 0.3 below that place instead, so a place at height 1 gives 0.7.
    deckY_ = slide->WorldPosition(slide->NodeCount() - 1).y - 3.0f;
    if (track && track->SlideEndArea() && !track->SlideEndArea()->centerNodeTransforms.empty() &&
        track->SlideEndArea()->centerNodeTransforms.front())
        deckY_ = track->SlideEndArea()->centerNodeTransforms.front()->transform().position().y - 0.3f;
    BuildSlide(root);
    // Taken just before the build, so that it describes the layout the meshes are made from.
    elementsSignature_ = ElementsSignature();
    BuildElements(root);
    BuildGround(root);
    BuildFinish(root);
}

// Weights each element by its rank, counted on from the boosters into the ramps, so swapping two
// also shows. Boosters at nodes 10 and 20 with horizontal position 0 give 1 * 70 + 2 * 140 = 350;
// the other way round they give 280. Unchanged values repeat the same arithmetic, so an exact
// comparison is enough.
double SlideVisual::ElementsSignature() const {
    const Slide* slide = GetComponent<Slide>();
    double sum = 0.0;
    int k = 1;
    for (const SpeedBooster* b : slide->SpeedBoosters())
        sum += k++ * (b->pathIndex * 7.0 + b->horizontalPosition);
    for (const Ramp* r : slide->Ramps())
        sum += k++ * (r->pathIndex * 7.0 + r->horizontalPosition);
    return sum;
}

void SlideVisual::LateUpdate() {
    const Slide* slide = GetComponent<Slide>();
    if (elements_ && slide &&
        (ElementsSignature() != elementsSignature_ || CuePalette::InUse() != elementsInCuePalette_)) {
        // The parent is reached through the old object, so it must be read before that object is
        // destroyed. BuildElements then points elements_ at the new one and records the palette
        // itself, but leaves the signature to its callers.
        GameObject* root = elements_->transform().parent()->gameObject();
        engine::Destroy(elements_.Get());
        elementsSignature_ = ElementsSignature();
        BuildElements(root);
    }
    // A main camera may not exist yet, so this is tried every frame until one is found. After that
    // the background is left alone, and other code can change it.
    if (skySet_) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->backgroundColor = look.sky;
        skySet_ = true;
    }
}

// Finds the horizontally nearest of every fourth node and comes down from its height. With a node
// at 50 and the deck at 0, the ground is 36 below the node, 24 at a distance of 20, and deck from
// 60 outwards. Each call walks the slide, so callers should not repeat it needlessly.
float SlideVisual::GroundHeight(float x, float z) const {
    const Slide* slide = GetComponent<Slide>();
    float best = std::numeric_limits<float>::max(), y = deckY_;
    for (int i = 0; i < slide->NodeCount(); i += 4) {
        const Vector3 p = slide->WorldPosition(i);
        const float d = (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z);
        if (d < best) best = d, y = p.y;
    }
    return std::max(deckY_, y - kHillBelowSlide - kHillSlope * Mathf::Sqrt(best));
}

void SlideVisual::BuildSlide(GameObject* root) {
    const Slide& slide = *GetComponent<Slide>();
    // In pieces of a few dozen nodes, each with its own bounds, so only what the camera sees is drawn.
    const engine::MaterialPtr water = WaterMaterial::Make();
    // All water pieces share this one material, so the single roller below moves the flow along
    // the whole slide in step.
    water->cullBackFaces = true;
    const engine::MaterialPtr solid = OneSided();
    // Neighbouring pieces share their border node, which leaves no gap between them. With 100
    // nodes they cover 0 to 48, 48 to 96 and 96 to 99, the last one being cut short by SlideMesh.
    for (int first = 0; first < slide.NodeCount() - 1; first += kChunkNodes) {
        const int last = first + kChunkNodes;
        MeshRenderer* shell = AddMesh(
            root, "Shell", SlideMesh::Shell(slide, 1.3f, look.slideRim, look.slideOutside, first, last));
        shell->farMesh = SlideMesh::Shell(slide, 1.3f, look.slideRim, look.slideOutside, first, last, 0);
        shell->farDistance = kFarDistance;
        shell->material = solid;
        // The water ends at the rim line, 1.0, while the shell goes on to 1.3. Its lift of 0.08
        // brings it nearer the slide's axis than the shell's inside, so the two surfaces do not
        // coincide where they overlap at the rim.
        MeshRenderer* flow =
            AddMesh(root, "Water", SlideMesh::Water(slide, 1.0f, 0.08f, look.water, first, last));
        flow->farMesh = SlideMesh::Water(slide, 1.0f, 0.08f, look.water, first, last, 0);
        flow->farDistance = kFarDistance;
        flow->material = water;
    }
    auto* roller = root->AddComponent<TextureRoller>();
    roller->offset = 0.6f;
    roller->SetMaterial(water);

    // Pillars down to the ground, in pieces like the slide.
    for (int first = 0; first < slide.NodeCount(); first += kChunkNodes * 4) {
        auto mesh = std::make_shared<engine::Mesh>();
        // Pillars stand at nodes 12, 36, 60 and so on. A piece spans 192 nodes, a multiple of 24,
        // so the spacing carries on evenly from one piece to the next.
        for (int i = first + 12; i < std::min(first + kChunkNodes * 4, slide.NodeCount()); i += 24) {
            // The shell's outside is drawn with a lift of -1.1, so a top at -1.0 ends slightly
            // inside it and shows no gap.
            const Vector3 top = SlideMesh::SurfacePoint(slide, i, 0.0f, -1.0f);
            const float ground = GroundHeight(top.x, top.z);
            if (top.y - ground < 1.0f) continue;
            const float h = top.y - ground;
            // A cylinder of height 1 is stretched to h and set at mid height: from ground 2 to top
            // 12, h is 10 and the centre is at 7.
            mesh->Append(*engine::Shapes::Cylinder(0.45f, 1.0f, 8, look.supports),
                         engine::Matrix4x4::TRS(Vector3(top.x, ground + h * 0.5f, top.z),
                                                engine::Quaternion::identity, Vector3(1.0f, h, 1.0f)));
        }
        if (!mesh->indices.empty()) AddMesh(root, "Supports", mesh)->material = solid;
    }
}

void SlideVisual::BuildElements(GameObject* parent) {
    const Slide& slide = *GetComponent<Slide>();
    GameObject* root = GameObject::Create("Elements", parent);
    elements_ = root;
    elementsInCuePalette_ = CuePalette::InUse();
    const engine::Color boosterColor = CuePalette::Pick(Cue::Booster, look.booster);
    const engine::Color rampColor = CuePalette::Pick(Cue::Ramp, look.ramp);
    // Each booster keeps an object and a material to itself, because its BoosterVisual is given
    // both. The ramps below need no such link and can be merged.
    for (SpeedBooster* booster : slide.SpeedBoosters()) {
        auto mesh = std::make_shared<engine::Mesh>();
        SceneryMesh::Arrows(*mesh,
                            SceneryMesh::OnWater(slide, booster->pathIndex, booster->horizontalPosition),
                            boosterColor);
        MeshRenderer* arrows = AddMesh(root, "BoosterArrows", mesh);
        arrows->material->unlit = true;
        auto* visual = arrows->gameObject()->AddComponent<BoosterVisual>();
        visual->booster = booster;
        visual->material = arrows->material;
    }
    auto ramps = std::make_shared<engine::Mesh>(), shadows = std::make_shared<engine::Mesh>();
    for (Ramp* ramp : slide.Ramps()) {
        const SceneryMesh::Frame frame =
            SceneryMesh::OnWater(slide, ramp->pathIndex, ramp->horizontalPosition);
        SceneryMesh::Kicker(*ramps, frame, rampColor);
        SceneryMesh::KickerShadow(*shadows, slide, ramp->pathIndex, ramp->horizontalPosition);
    }
    // Kickers are small: one mesh each would be a draw each, so they share one.
    if (!ramps->indices.empty()) AddMesh(root, "Ramps", ramps);
    if (!shadows->indices.empty()) {
        // The shadows cannot join the ramps' mesh, since they need a transparent, unlit material.
        MeshRenderer* shade = AddMesh(root, "RampShadows", shadows);
        shade->material->transparent = true;
        shade->material->unlit = true;
    }
}

void SlideVisual::BuildGround(GameObject* root) {
    const Slide& slide = *GetComponent<Slide>();
    Vector3 low = slide.WorldPosition(0), high = low;
    for (int i = 0; i < slide.NodeCount(); ++i) {
        low = Vector3::Min(low, slide.WorldPosition(i));
        high = Vector3::Max(high, slide.WorldPosition(i));
    }
    constexpr float kMargin = 260.0f, kCell = 20.0f;
    constexpr int kTile = 12;
    const engine::MaterialPtr solid = OneSided();
    const float x0 = low.x - kMargin, z0 = low.z - kMargin;
    // The added cell makes up for the fraction lost in the cast. A slide 100 wide needs 620 with
    // both margins, which is 31 cells, and gets 32.
    const int columns = static_cast<int>((high.x - low.x + 2 * kMargin) / kCell) + 1;
    const int rows = static_cast<int>((high.z - low.z + 2 * kMargin) / kCell) + 1;
    // Corner heights are worked out once, because near tiles, far tiles and normals read the same
    // corners again and again.
    std::vector<float> heights(static_cast<size_t>((columns + 1) * (rows + 1)));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            heights[static_cast<size_t>(r * (columns + 1) + c)] =
                GroundHeight(x0 + kCell * static_cast<float>(c), z0 + kCell * static_cast<float>(r));
    auto at = [&](int c, int r) {
        return Vector3(x0 + kCell * static_cast<float>(c),
                       heights[static_cast<size_t>(r * (columns + 1) + c)],
                       z0 + kCell * static_cast<float>(r));
    };
    // Tiles of shared corners; far away every fourth corner is enough.
    auto tile = [&](int tr, int tc, int step) {
        auto mesh = std::make_shared<engine::Mesh>();
        const int r1 = std::min(tr + kTile, rows), c1 = std::min(tc + kTile, columns);
        std::vector<int> rs, cs;
        for (int r = tr; r < r1; r += step)
            rs.push_back(r);
        // The closing row is added whatever the step, so near and far tiles end on the same
        // border. A tile of 7 rows at step 4 uses rows 0, 4 and 7.
        rs.push_back(r1);
        for (int c = tc; c < c1; c += step)
            cs.push_back(c);
        cs.push_back(c1);
        for (int r : rs)
            for (int c : cs) {
                const Vector3 p = at(c, r);
                // The slope is taken from the neighbours in the whole grid, not in the tile, so
                // corners shared by two tiles get the same normal and the light shows no seam. At
                // the outer edge the clamped index leaves a one-sided difference.
                const Vector3 n = Vector3::Cross(at(c, std::min(r + 1, rows)) - at(c, std::max(r - 1, 0)),
                                                 at(std::min(c + 1, columns), r) - at(std::max(c - 1, 0), r))
                                      .Normalized();
                const bool deck = p.y < deckY_ + 0.01f;
                mesh->AddVertex(p, n.y < 0.0f ? -n : n,
                                Vary(deck ? look.deck : look.grass,
                                     Hash(static_cast<uint32_t>(c), static_cast<uint32_t>(r))));
            }
        const uint32_t stride = static_cast<uint32_t>(cs.size());
        for (uint32_t r = 0; r + 1 < rs.size(); ++r)
            for (uint32_t c = 0; c + 1 < stride; ++c) {
                const uint32_t i = r * stride + c;
                // Both triangles are wound to face up. The material culls back faces, so the other
                // order would make the ground vanish from above.
                mesh->AddTriangle(i, i + stride, i + 1);
                mesh->AddTriangle(i + 1, i + stride, i + stride + 1);
            }
        return mesh;
    };
    for (int tr = 0; tr < rows; tr += kTile)
        for (int tc = 0; tc < columns; tc += kTile) {
            MeshRenderer* ground = AddMesh(root, "Ground", tile(tr, tc, 1));
            ground->farMesh = tile(tr, tc, 4);
            ground->farDistance = 200.0f;
            ground->material = solid;
        }

    // Palms on both sides of the slide, with umbrellas and small pools where the ground is the deck.
    const Color umbrellas[] = {look.accent, Color(1.0f, 0.85f, 0.2f), Color(0.3f, 0.6f, 1.0f), Color::white};
    for (int first = 0; first < slide.NodeCount(); first += kChunkNodes * 2) {
        auto mesh = std::make_shared<engine::Mesh>();
        // look.palmsEvery must be above zero, as it is both the step here and a divisor below. The
        // loop stops two nodes early because the direction is read from node i + 2.
        for (int i = first; i < std::min(first + kChunkNodes * 2, slide.NodeCount() - 2);
             i += look.palmsEvery) {
            const Vector3 p = slide.WorldPosition(i), ahead = slide.WorldPosition(i + 2);
            // The slide's horizontal direction turned by a right angle: heading along +z gives +x.
            // The sign below alternates from palm to palm, which puts them on either side in turn,
            // 10 to 26 away.
            Vector3 side(ahead.z - p.z, 0.0f, p.x - ahead.x);
            side = side.Normalized();
            const uint32_t k = static_cast<uint32_t>(i);
            const float sign = (i / look.palmsEvery) % 2 ? 1.0f : -1.0f;
            const Vector3 spot = p + side * (sign * (10.0f + 16.0f * Hash(k, 1)));
            const Vector3 base(spot.x, GroundHeight(spot.x, spot.z), spot.z);
            if (base.y > p.y - 3.0f) continue;  // never through the slide
            SceneryMesh::Palm(*mesh, base, 7.0f + 4.0f * Hash(k, 2), 360.0f * Hash(k, 3),
                              8.0f + 14.0f * Hash(k, 4), look);
            if (base.y < deckY_ + 0.01f && Hash(k, 5) < 0.6f)
                SceneryMesh::Umbrella(*mesh, base + side * (sign * 4.0f), umbrellas[k % 4]);
        }
        if (mesh->indices.empty()) continue;
        MeshRenderer* palms = AddMesh(root, "Palms", mesh);
        // An empty far mesh leaves the palms out altogether beyond this distance.
        palms->farMesh = std::make_shared<engine::Mesh>();
        palms->farDistance = 220.0f;
    }
}

void SlideVisual::BuildFinish(GameObject* root) {
    const Slide& slide = *GetComponent<Slide>();
    const int last = slide.NodeCount() - 1;
    auto gate = std::make_shared<engine::Mesh>();
    SceneryMesh::FinishGate(*gate, slide, std::max(1, last - 8), look);
    AddMesh(root, "FinishGate", gate);

    Track* track = engine::FindObjectOfType<Track>();
    SlideEndArea* area = track ? track->SlideEndArea() : nullptr;
    if (!area) return;
    // The pool holds every parking place and the slide's end, along the lanes' direction.
    std::vector<Vector3> places;
    for (const auto* lane :
         {&area->leftNodeTransforms, &area->centerNodeTransforms, &area->rightNodeTransforms})
        for (const auto& place : *lane)
            if (place) places.push_back(place->transform().position());
    if (places.size() < 2) return;
    const auto& centre = area->centerNodeTransforms;
    // The pool runs from the first centre place to the last. Without two usable ones, the first
    // and last of all collected places give the direction.
    Vector3 along = centre.size() >= 2 && centre.front() && centre.back()
                        ? centre.back()->transform().position() - centre.front()->transform().position()
                        : places.back() - places.front();
    along.y = 0.0f;
    along = along.Normalized();
    SceneryMesh::Frame frame;
    frame.forward = along;
    frame.up = Vector3::up;
    frame.right = Vector3::Cross(Vector3::up, along).Normalized();
    // Added only after the direction is chosen, so the slide's end can enlarge the pool but not
    // turn it.
    places.push_back(slide.WorldPosition(last));
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    const Vector3 origin = places.front();
    for (const Vector3& p : places) {
        // Extents are measured along the pool's own axes from the first place. A range of -4 to 10
        // sideways puts the centre 3 to the right and gives a width of 14 + 12 = 26.
        const Vector3 d = p - origin;
        minX = std::min(minX, Vector3::Dot(d, frame.right));
        maxX = std::max(maxX, Vector3::Dot(d, frame.right));
        minZ = std::min(minZ, Vector3::Dot(d, frame.forward));
        maxZ = std::max(maxZ, Vector3::Dot(d, frame.forward));
    }
    constexpr float kRoom = 6.0f;
    frame.origin = origin + frame.right * ((minX + maxX) * 0.5f) + frame.forward * ((minZ + maxZ) * 0.5f);
    frame.origin.y = places.front().y - 0.05f;
    auto pool = std::make_shared<engine::Mesh>(), water = std::make_shared<engine::Mesh>(),
         deckWater = std::make_shared<engine::Mesh>();
    const float width = maxX - minX + 2 * kRoom, length = maxZ - minZ + 2 * kRoom;
    SceneryMesh::Pool(*pool, *water, frame, width, length, look);
    // Two small pools with umbrellas on the deck beside the big one.
    for (float side : {-1.0f, 1.0f}) {
        SceneryMesh::Frame small = frame;
        // Each small pool is centred 16 beyond the big pool's edge; being 10 wide, it leaves 11 of
        // deck between them.
        small.origin = frame.origin + frame.right * (side * ((maxX - minX) * 0.5f + kRoom + 16.0f));
        SceneryMesh::Pool(*pool, *deckWater, small, 10.0f, 16.0f, look);
        for (int k = 0; k < 3; ++k)
            SceneryMesh::Umbrella(*pool, small.At(side * 8.0f, 0.3f, -6.0f + 6.0f * static_cast<float>(k)),
                                  k % 2 ? look.accent : Color::white);
    }
    // A gate over the far end, so the racers floating in the pool are seen finished.
    const float w = width * 0.5f + 0.55f, l = length * 0.5f + 0.55f;
    SceneryMesh::Arch(*pool, frame.At(-w, 0.4f, l), frame.At(w, 0.4f, l), Vector3::up, 4.5f, look);
    AddMesh(root, "FinishPool", pool);
    // The pools' waves roll slowly towards the far end.
    const engine::MaterialPtr waves = WaterMaterial::Make();
    AddMesh(root, "FinishPoolWater", water)->material = waves;
    MeshRenderer* surface = AddMesh(root, "DeckPoolWater", deckWater);
    surface->material = waves;
    // One roller is enough for all the pools, since their water shares the same material.
    auto* roller = surface->gameObject()->AddComponent<TextureRoller>();
    roller->offset = 0.18f;
    roller->SetMaterial(waves);
}
