/*
 * Builds the park scene's world in code: one object tree per location, plus a shared celebration
 * and a speed button on the screen canvas. BuildParkLocations drives it, calling BuildLocation for
 * each entry of the manager's settings and leaving active the location the manager calls current.
 * Geometry comes from ParkLayout, capacities and levels from LocationSettings, and sizes, colours
 * and speeds of signs, bus and visitors from one JSON reader the helpers share. The helpers mostly
 * fill public fields of components BuildLocation has just added, so their order matters: the lobby
 * exists before the queue and spawner point at it, and the slide packs before the ground pairs
 * them with their framing points.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/WaterMaterial.h"
#include "park/screens/LocationsManager.h"
#include "park/sim/BusArrival.h"
#include "park/sim/CastleLook.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerPrefab.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/GameManager.h"
#include "park/sim/Lobby.h"
#include "park/sim/LobbyCrowd.h"
#include "park/sim/LocationGround.h"
#include "park/sim/OrnamentsManager.h"
#include "park/sim/ParkCamera.h"
#include "park/sim/ParkCelebration.h"
#include "park/sim/ParkLayout.h"
#include "park/sim/ParkMeshes.h"
#include "park/sim/Queue.h"
#include "park/sim/SceneTapListerner.h"
#include "park/sim/Slide.h"
#include "park/sim/SpeedController.h"
#include "park/sim/SplashEffect.h"

using engine::Color;
using engine::DataReader;
using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vector3;

namespace {

// The reader sits in a local struct so that Current has a type of its own to look up. The helpers
// here all go through this one reader, which is what lets the check for unread values at the end
// of BuildParkLocations cover what they read between them.
const DataReader& LocationFile() {
    struct Opened {
        const DataReader file = DataReader::Open("ui/ParkLocation.json");
    };
    return engine::Current<Opened>().file;
}

// The position is local to the parent, so a mesh whose points are already in location coordinates
// (slides, road, ground) is placed at zero. The mesh may be null, as for the castle.
GameObject* Shape(const char* name, GameObject* parent, engine::MeshPtr mesh, const Vector3& at,
                  int pattern = engine::SurfacePatterns::kNone) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().localPosition = at;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material->pattern = pattern;
    return object;
}

// An empty object that holds a position: the queue keeps pointers to two such transforms, so they
// must live as long as the queue uses them.
GameObject* Marker(const char* name, GameObject* parent, const Vector3& at) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().localPosition = at;
    return object;
}

// A count/capacity sign over the line or the lobby.
engine::Text* Billboard(const char* name, GameObject* parent, const Vector3& at) {
    const DataReader b = LocationFile().Object("billboard");
    engine::Canvas* canvas = UiBuilder::CreateWorldCanvas(name, parent, b.Vector2Value("canvasSize"));
    canvas->transform().localPosition = at;
    // The canvas is laid out in its own units and shrunk into the world by this one factor: at a
    // scale of 0.01 a canvas 200 wide spans 2 world units. Font size and canvas size therefore
    // change together with it.
    canvas->transform().localScale = Vector3::one * b.Float("scale", 0.0001f, 10.0f);
    canvas->keepClearOfScreens = true;
    UiBuilder::CreateImage("Back", canvas->gameObject(), UiLayout::Full(), b.ColorValue("backColor"));
    engine::Text* text = UiBuilder::CreateText("Count", canvas->gameObject(), UiLayout::Full(), "0/0",
                                               b.Int("fontSize", 4, 512));
    text->color = b.ColorValue("color");
    return text;
}

// The park's name on the board over its gate.
void AddGateSign(GameObject* gate, const ParkLayout::Box& box, const std::string& name) {
    const DataReader b = LocationFile().Object("gateSign");
    engine::Canvas* canvas = UiBuilder::CreateWorldCanvas("GateSign", gate, b.Vector2Value("canvasSize"));
    // Measured from the gate's own origin, which is the centre of its box: a box 5 high puts the
    // sign at 2.5 - 0.62 = 1.88, a little under the top edge. The small step along z brings it out
    // of the board's plane.
    canvas->transform().localPosition = Vector3(0.0f, box.size.y * 0.5f - 0.62f, -0.2f);
    canvas->transform().localScale = Vector3::one * b.Float("scale", 0.0001f, 10.0f);
    canvas->keepClearOfScreens = true;
    // A long name takes two lines of the board rather than one too small to read.
    std::string shown = name;
    // The first space becomes the line break, so "Coral Lagoon" (12 characters) is split after
    // "Coral" while "Sunny Bay" (9) stays on one line. A long name without a space is left whole.
    if (const size_t space = name.find(' '); name.size() > 10 && space != std::string::npos)
        shown[space] = '\n';
    engine::Text* text = UiBuilder::CreateText("Name", canvas->gameObject(), UiLayout::Full(), shown,
                                               b.Int("fontSize", 4, 512));
    text->color = b.ColorValue("color");
}

// Figures for the visitors waiting in the lobby's yard, rows from the front, as many as its largest
// capacity (as far as the yard holds them).
void AddLobbyCrowd(LobbyCrowd& crowd, Lobby& lobby, const LocationSettings& settings,
                   const ParkLayout& layout) {
    crowd.lobby = &lobby;
    GameObject* yard = GameObject::Create("LobbyCrowd", crowd.gameObject());
    // An initial capacity of 4 with 10 levels of 2 gives 24 figures. The lower bound of 1 keeps
    // the column count above zero for the divisions below, and the upper bound caps the crowd at 6
    // by 6.
    const int most = std::clamp(
        settings.lobbyInitialCapacity + settings.lobbyMaxLevel * settings.lobbyCapacityIncrement, 1, 36);
    // The smallest square that holds them all: 24 figures need 5 columns, and the fifth row holds
    // the last 4.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(most))));
    const Vector3 c = layout.lobby.center, s = layout.lobby.size;
    // Figures stand 0.9 apart unless the yard is too narrow: 5 columns in a yard 4 wide get (4 -
    // 0.8) / 5 = 0.64. The same step spaces the rows.
    const float step = std::min(0.9f, (s.x - 0.8f) / static_cast<float>(columns));
    for (int k = 0; k < most; ++k) {
        const int row = k / columns, column = k % columns;
        // Stepping by 5 and shifting by the row varies the looks from neighbour to neighbour, yet
        // gives the same crowd on every build.
        GameObject* figure = CustomerPrefab::Figure((k * 5 + row) % CustomerPrefab::kLooks, yard);
        // Columns are centred on the yard: of 5, the first stands 2 steps to one side and the last
        // 2 steps to the other. Rows start 0.7 inside the low z edge and go deeper from there.
        figure->transform().localPosition =
            Vector3(c.x + (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * step, 0.0f,
                    c.z - s.z * 0.5f + 0.7f + static_cast<float>(row) * step);
        figure->transform().localRotation = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
        // Figures start hidden and are stored row by row, so showing the first n of the list fills
        // the yard from the front.
        figure->SetActive(false);
        crowd.figures.push_back(figure);
    }
}

// One bar for each slide of a pack, over the tower. The spawner's list is in slide order, so an
// index into it is the slide's place in the pack.
void AddExitIndicators(CustomerSpawner& spawner, GameObject* parent, const ParkLayout& layout) {
    const DataReader e = LocationFile().Object("exitIndicators");
    engine::Canvas* canvas =
        UiBuilder::CreateWorldCanvas("ExitIndicators", parent, e.Vector2Value("canvasSize"));
    canvas->transform().localPosition = layout.tower.center + e.Vector3Value("position");
    canvas->transform().localScale = Vector3::one * e.Float("scale", 0.0001f, 10.0f);
    for (int j = 0; j < CustomerSpawner::kSlidesPerPack; ++j) {
        // Centres 110 apart with bars 100 wide leave a gap of 10: the first covers 5 to 105, the
        // second 115 to 215. The canvas width in the JSON has to hold 110 for every slide in a
        // pack.
        const UiLayout place = UiLayout::At({0.0f, 0.5f}, {55.0f + 110.0f * j, 0.0f}, {100.0f, 30.0f});
        UiBuilder::CreateImage("Back" + std::to_string(j), canvas->gameObject(), place,
                               e.ColorValue("backColor"));
        // The fill has the same place as its back and is created after it. It starts at zero, so
        // the dark bar alone shows until fillAmount is raised.
        engine::Image* fill = UiBuilder::CreateImage("Fill" + std::to_string(j), canvas->gameObject(), place,
                                                     e.ColorValue("color"));
        fill->type = engine::ImageType::Filled;
        fill->fillAmount = 0.0f;
        spawner.exitIndicators.push_back(fill);
    }
}

// Each pack becomes one hidden object holding hidden slides, so a slide shows once both its pack
// and the slide itself are activated. Packs enter slidesByLevel in layout order, and BuildLocation
// relies on that to match them with the layout's packs by index.
void AddSlides(CustomerSpawner& spawner, GameObject* root, const ParkLayout& layout) {
    GameObject* slides = GameObject::Create("Slides", root);
    for (size_t k = 0; k < layout.slidePacks.size(); ++k) {
        const ParkLayout::SlidePack& pack = layout.slidePacks[k];
        GameObject* packObject = GameObject::Create("Pack" + std::to_string(k), slides);
        for (const ParkLayout::SlidePaths& paths : pack.slides) {
            GameObject* object =
                Shape("Slide", packObject, ParkMeshes::SlideTube(paths.slide, paths.color), Vector3::zero);
            // The visitor's way is split into entrance, slide and swim paths, with a separate exit
            // point. The slide path comes from the same points as the tube mesh, and the object
            // sits at zero, so riders and tube line up.
            auto* slide = object->AddComponent<LAGOONA::Slide>();
            slide->customerEntrancePath = LAGOONA::Slide::PathThrough(paths.entrance);
            slide->customerSlidePath = LAGOONA::Slide::PathThrough(paths.slide);
            slide->customerSwimPath = LAGOONA::Slide::PathThrough(paths.swim);
            slide->customerExit = paths.exit;
            // The effect sits at the top of the slide, its path's first point, so a slide path
            // must have at least one point.
            GameObject* effect = Marker("RevealEffect", object, paths.slide.front());
            CustomerPrefab::AddEffect("reveal", effect);
            // Inactive children are asked for as well. With playOnAwake left on, activating the
            // slide would be enough to start the particles, without anyone asking for the effect.
            for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
                system->playOnAwake = false;
            slide->effectparticlesParent = effect;
            object->SetActive(false);
        }
        // The tower stands with its pack; built after the slides so they stay the pack's first children.
        Shape("Tower", packObject,
              ParkMeshes::Tower(layout.tower.size.x, pack.towerHeight, layout.tower.color),
              layout.tower.center);
        packObject->SetActive(false);
        spawner.slidesByLevel.push_back(packObject);
    }
}

void AddOrnaments(OrnamentsManager& ornaments, GameObject* root, const ParkLayout& layout) {
    GameObject* holder = GameObject::Create("Ornaments", root);
    ornaments.effect = CustomerPrefab::RevealEffect(holder);
    // The manager names the lists and the layout supplies the pieces under the same keys; a key
    // the layout lacks leaves its list as it was. Pieces are stored hidden and in layout order,
    // the order from which FramedPoints takes its first ones, so reordering either side changes
    // what the camera makes room for.
    for (auto& [key, list] : ornaments.Lists()) {
        const auto found = layout.ornaments.find(key);
        if (found == layout.ornaments.end()) continue;
        int index = 0;
        for (const ParkLayout::Piece& piece : found->second) {
            GameObject* object =
                Shape(piece.kind.c_str(), holder, ParkMeshes::Ornament(piece.kind, index++), piece.position);
            object->transform().localRotation = engine::Quaternion::Euler(0.0f, piece.yaw, 0.0f);
            object->SetActive(false);
            list->push_back(object);
        }
    }
}

// What the player must see of a location: the gate, the line as long as the camera keeps it, the lobby,
// the castle and every ornament piece its levels can show, so each purchase appears in view (the towers
// and the slides are framed with their pack).
std::vector<Vector3> FramedPoints(const ParkLayout& layout, const LocationSettings& settings) {
    constexpr float kVisitorHeight = 2.2f;
    std::vector<Vector3> points;
    // Adds the eight corners of a box. Size counts for width and depth alone; the height comes
    // from bottom and top, which are world heights rather than offsets from the centre.
    const auto box = [&](const Vector3& centre, const Vector3& size, float bottom, float top) {
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                for (float y : {bottom, top})
                    points.emplace_back(centre.x + size.x * x, y, centre.z + size.z * z);
    };
    // A foot point and a head point, for things whose width does not matter to the framing.
    const auto upright = [&](const Vector3& at, float height) {
        points.push_back(at);
        points.push_back(at + Vector3::up * height);
    };
    for (const ParkLayout::Box& building : layout.buildings)
        box(building.center, building.size, 0.0f, building.center.y + building.size.y * 0.5f);
    upright(layout.spawnPoint, kVisitorHeight);
    for (int i = 0; i < layout.framedLine; ++i)
        upright(Queue::PlaceInLine(layout.lobbyEntrance, i), kVisitorHeight);
    box(layout.lobby.center, layout.lobby.size, 0.0f, layout.lobby.center.y + layout.lobby.size.y * 0.5f);
    // As tall as its keep and flags grow at the top levels, so an upgrade never moves the camera.
    box(layout.castle.center, layout.castle.size, 0.0f, layout.castle.size.y + 3.6f);
    // The bus at its stop, so the bus booster's arrival shows.
    const Vector3 stop = layout.busRoute[layout.busStop];
    // The last leg of the route before the stop tells which way the bus points. At stop 0 the
    // subtraction takes off nothing instead of wrapping below zero, the heading is zero, and the
    // box below falls to the z direction.
    const Vector3 heading =
        layout.busRoute[layout.busStop] - layout.busRoute[layout.busStop - (layout.busStop > 0)];
    // The long side of 6 follows the larger part of the heading: a leg of 10 along x and 1 along z
    // gives a box 6 by 2.4.
    box(stop,
        std::abs(heading.x) > std::abs(heading.z) ? Vector3(6.0f, 0.0f, 2.4f) : Vector3(2.4f, 0.0f, 6.0f),
        0.0f, 2.6f);
    for (const Ornament& ornament : settings.ornaments) {
        const auto found = layout.ornaments.find(ornament.ornamentName);
        if (found == layout.ornaments.end()) continue;
        // The top level is the last row: as many pieces as rows but one.
        const size_t shown = std::min(found->second.size(),
                                      ornament.levels.size() - std::min<size_t>(1, ornament.levels.size()));
        // Both limits apply: 5 level rows allow 4 pieces, but a layout with 3 gives 3. An ornament
        // without rows gives none, since the inner minimum keeps 0 - 1 from wrapping to a huge
        // count.
        for (size_t i = 0; i < shown; ++i)
            upright(found->second[i].position, 2.0f);
    }
    return points;
}

// A slide pack's tower with its flag and its slides down to where the riders swim out.
std::vector<Vector3> PackPoints(const ParkLayout& layout, const ParkLayout::SlidePack& pack) {
    // The tower adds just its four top corners, 2.4 above the pack's own height. The paths add
    // every point they have, which carries the view down to the water. The exit point is not among
    // them.
    std::vector<Vector3> points;
    const Vector3 c = layout.tower.center, s = layout.tower.size;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            points.emplace_back(c.x + s.x * x, pack.towerHeight + 2.4f, c.z + s.z * z);
    for (const ParkLayout::SlidePaths& slide : pack.slides)
        for (const auto* path : {&slide.entrance, &slide.slide, &slide.swim})
            points.insert(points.end(), path->begin(), path->end());
    return points;
}

// The route must have at least one point, as the bus is parked on the first. The same points shape
// the road mesh and the bus's route, so it drives along the middle of what is drawn. It stays
// hidden until its arrival is played.
void AddBus(BusArrival& arrival, GameObject* root, const ParkLayout& layout) {
    const DataReader b = LocationFile().Object("bus");
    Shape("Road", root,
          ParkMeshes::Road(layout.busRoute, b.Float("roadWidth", 0.1f, 100.0f), b.ColorValue("roadColor")),
          Vector3::zero);
    arrival.bus = Shape("Bus", root, ParkMeshes::Bus(b.ColorValue("color")), layout.busRoute.front());
    arrival.bus->SetActive(false);
    arrival.route = layout.busRoute;
    arrival.stop = layout.busStop;
    arrival.speed = b.Float("speed", 0.5f, 100.0f);
    arrival.waitSeconds = b.Float("waitSeconds", 0.0f, 60.0f);
}

// Gives the location's ground its walkable floor, its obstacles and the points the camera must
// keep in view. The packs' own points are added later by BuildLocation, because their objects do
// not exist yet.
void AddGround(LocationGround& ground, const ParkLayout& layout, const LocationSettings& settings) {
    const DataReader nav = LocationFile().Object("navigation");
    ground.settings.cellSize = nav.Float("cellSize", 0.01f, 10.0f);
    ground.settings.agentRadius = nav.Float("agentRadius", 0.01f, 10.0f);
    ground.settings.crowdCapacity = nav.Int("crowdCapacity", 1, 100000);
    for (const ParkLayout::Floor& f : layout.floor)
        ground.floor.push_back({f.minX, f.minZ, f.maxX, f.maxZ, 0.0f});
    // The obstacle's centre is set at half its height, whatever the layout's centre says, so each
    // one stands on the floor at y 0: a box 3 high is centred at 1.5.
    auto block = [&](const ParkLayout::Box& box) {
        ground.obstacles.push_back({Vector3(box.center.x, box.size.y * 0.5f, box.center.z), box.size, 0.0f});
    };
    block(layout.lobby);
    block(layout.pool);
    block(layout.castle);
    for (const ParkLayout::Box& building : layout.buildings)
        block(building);
    // The towers of every pack share one footprint.
    ParkLayout::Box tower = layout.tower;
    // Packs have towers of different heights, so the copy gets one fixed height for the obstacle;
    // the footprint is what visitors walk around.
    tower.size.y = 4.0f;
    block(tower);
    ground.framed = FramedPoints(layout, settings);
    ground.portraitView = layout.portraitView;
    ground.skyColor = layout.skyColor;
    ground.landscapeView = layout.landscapeView;
}

// Builds one location whole and returns its root, leaving the root's visibility to the caller.
// Settings are taken by reference and their address is kept by the castle's look and the spawner,
// so the manager's list must not move or drop its entries while the location lives.
GameObject* BuildLocation(int number, const LocationSettings& settings, GameObject* parent) {
    const ParkLayout& layout = ParkLayout::ForLocation(number);
    // Declared before the first object and alive until the return, so it spans every component
    // that is added here and has its fields filled some lines later.
    engine::ActivationBatch batch;
    GameObject* root = GameObject::Create("Location" + std::to_string(number), parent);
    AddGround(*root->AddComponent<LocationGround>(), layout, settings);

    Shape("Sea", root, ParkMeshes::Sea(600.0f, 40, layout.seaColor), Vector3(0.0f, -0.25f, 0.0f),
          WaterMaterial::Register());
    Shape("Ground", root, ParkMeshes::Ground(layout.floor, layout.groundColor, layout.pathColor, layout),
          Vector3::zero);
    Shape("LobbyBuilding", root, ParkMeshes::Lobby(layout.lobby.size, layout.lobby.color),
          layout.lobby.center);
    Shape("PoolBasin", root, ParkMeshes::PoolBasin(layout.pool.size),
          layout.pool.center + Vector3(0, layout.pool.size.y * 0.5f, 0));
    // The surface lies 0.04 under the height at which customers splash. Tied to that constant, the
    // two move together; a fixed height here would let the splashes drift off the water.
    Shape("Water", root, ParkMeshes::PoolWater(layout.pool.size, layout.waterColor),
          Vector3(layout.pool.center.x, Customer::kSplashHeight - 0.04f, layout.pool.center.z),
          WaterMaterial::Register());
    // The castle starts without a mesh. Its look component receives the box and the settings, the
    // two things its appearance depends on, instead of a finished shape.
    GameObject* castle = Shape("Castle", root, nullptr, layout.castle.center);
    auto* look = castle->AddComponent<CastleLook>();
    look->locationSettings = &settings;
    look->castle = layout.castle;
    auto* tapBox = castle->AddComponent<engine::BoxCollider>();
    tapBox->size = layout.castle.size;
    // The collider is raised by half its height so that it covers the castle from its origin up,
    // not from half below it. As a trigger it takes taps without pushing anything; visitors are
    // kept out by the obstacle in AddGround.
    tapBox->center = Vector3(0.0f, layout.castle.size.y * 0.5f, 0.0f);
    tapBox->isTrigger = true;
    castle->AddComponent<Features::ScreenTap::SceneTapListerner>();
    for (const ParkLayout::Box& building : layout.buildings) {
        GameObject* object =
            Shape(building.kind.c_str(), root, ParkMeshes::Building(building), building.center);
        if (building.kind == "gate") AddGateSign(object, building, layout.name);
    }

    auto* spawner = root->AddComponent<CustomerSpawner>();
    spawner->locationSettings = &settings;
    auto* queue = root->AddComponent<Queue>();
    auto* lobby = root->AddComponent<Lobby>();
    // Spawner and queue share the very same lobby, the one that also drives the waiting crowd's
    // figures, so all of them go by one count.
    spawner->lobby = lobby;
    queue->lobby = lobby;
    queue->lobbyEntrance = &Marker("LobbyEntrance", root, layout.lobbyEntrance)->transform();
    queue->spawnPoint = &Marker("SpawnPoint", root, layout.spawnPoint)->transform();
    queue->billboardText = Billboard("QueueBillboard", root, layout.queueBillboard);
    lobby->billboardText = Billboard("LobbyBillboard", root, layout.lobbyBillboard);
    AddLobbyCrowd(*root->AddComponent<LobbyCrowd>(), *lobby, settings, layout);
    AddExitIndicators(*spawner, root, layout);
    AddSlides(*spawner, root, layout);
    auto* ground = root->GetComponent<LocationGround>();
    // Needs AddSlides to have run, since slidesByLevel is read at the layout's own indices. Each
    // pack's points are tied to its object, so a tall tower need not widen the view before it is
    // shown.
    for (size_t k = 0; k < layout.slidePacks.size(); ++k)
        ground->framedWhileShown.push_back(
            {spawner->slidesByLevel[k], PackPoints(layout, layout.slidePacks[k])});

    GameObject* poolObject = GameObject::Create("CustomersPool", root);
    auto* pool = poolObject->AddComponent<CustomersObjectPool>();
    GameObject* templates = GameObject::Create("Templates", poolObject);
    // Read once and handed to every visitor template, so all looks walk with the same agent
    // values.
    const auto agent = CustomerPrefab::Agent::Read(LocationFile().Object("visitorAgent"));
    // One template per look, in look order, all kept under a single Templates object in the pool's
    // tree.
    for (int look = 0; look < CustomerPrefab::kLooks; ++look)
        pool->customerTemplates.push_back(CustomerPrefab::Visitor(look, agent, templates));
    pool->coinTemplate = CustomerPrefab::CoinLabel(templates);
    pool->splashTemplate = CustomerPrefab::Splash(templates);
    queue->objectPool = pool;

    AddOrnaments(*root->AddComponent<OrnamentsManager>(), root, layout);
    AddBus(*root->AddComponent<BusArrival>(), root, layout);
    return root;
}

// Confetti over each location's landmarks and a banner over its middle, for level-ups and new parks.
void BuildCelebration(GameObject* parent, const GameManager& manager) {
    // One celebration serves every location: it holds a place per location, stored under the
    // location's number, and a single set of bursts and one banner to move between them.
    const DataReader b = LocationFile().Object("celebration");
    auto* celebration = GameObject::Create("Celebration", parent)->AddComponent<ParkCelebration>();
    // As many bursts as a location has spots: its castle, lobby, tower and gate.
    GameObject* confetti = CustomerPrefab::RevealEffect(celebration->gameObject());
    // Four bursts match three fixed spots and one gate. A layout with more gates would list more
    // spots than there are bursts.
    for (int i = 0; i < 4; ++i) {
        GameObject* burst = engine::Instantiate(confetti, celebration->gameObject());
        celebration->bursts.push_back(burst->AddComponent<SplashEffect>());
        burst->SetActive(false);
    }
    engine::Canvas* canvas =
        UiBuilder::CreateWorldCanvas("Banner", celebration->gameObject(), b.Vector2Value("canvasSize"));
    canvas->transform().localScale = Vector3::one * b.Float("scale", 0.0001f, 10.0f);
    celebration->bannerBack =
        UiBuilder::CreateImage("Back", canvas->gameObject(), UiLayout::Full(), b.ColorValue("backColor"));
    celebration->bannerText =
        UiBuilder::CreateText("Text", canvas->gameObject(), UiLayout::Full(), "", b.Int("fontSize", 4, 512));
    celebration->bannerText->color = b.ColorValue("color");
    celebration->banner = canvas->gameObject();
    celebration->banner->SetActive(false);
    for (size_t n = 0; n < manager.locationSettings.size(); ++n) {
        const ParkLayout& layout = ParkLayout::ForLocation(static_cast<int>(n));
        ParkCelebration::Place place;
        place.name = layout.name;
        // A point 1 above the castle's top: a castle 5 high standing at y 0 gives 6. The tower's
        // spot is found the same way from the first pack, so every layout needs at least one pack.
        const Vector3 castle = layout.castle.center + Vector3::up * (layout.castle.size.y + 1.0f);
        const Vector3 lobby = layout.lobby.center + Vector3::up * layout.lobby.size.y;
        place.spots = {castle, lobby,
                       layout.tower.center + Vector3::up * (layout.slidePacks.front().towerHeight + 1.0f)};
        for (const ParkLayout::Box& building : layout.buildings)
            if (building.kind == "gate")
                place.spots.push_back(building.center + Vector3::up * building.size.y);
        // Halfway between the castle's and the lobby's points, then raised: points at heights 6
        // and 4 meet at 5, and a height of 3 puts the banner at 8.
        place.banner = (castle + lobby) * 0.5f + Vector3::up * b.Float("height", -1000.0f, 1000.0f);
        celebration->locations.push_back(place);
    }
}

void BuildSpeedButton(GameObject* canvasRoot) {
    const DataReader& file = LocationFile();
    engine::Button* button = UiBuilder::CreateButton(
        "SpeedButton", canvasRoot, UiLayout::Read(file.Object("layouts").Object("speedButton")), "");
    // The button is created from the same layout entry it then follows, so it has its right place
    // from the start and a turn of the screen can move it.
    engine::OrientationLayout::Follow(button->gameObject(), file.Object("layouts").Object("speedButton"));
    button->GetComponent<engine::Image>()->color = file.ColorValue("speedButtonColor");
    // The icon, like the label below, does not take part in hit tests, so a press on it reaches
    // the button underneath.
    UiBuilder::CreateImage("Icon", button->gameObject(), UiLayout::At({0.5f, 1.0f}, {0.0f, -62.0f}, {96, 96}),
                           Color::white, "icon_speed")
        ->raycastTarget = false;
    engine::Text* label = UiBuilder::CreateText(
        "Label", button->gameObject(), UiLayout::At({0.5f, 0.0f}, {0.0f, 42.0f}, {160, 52}), "Speed up", 40);
    label->color = Color(0.12f, 0.16f, 0.25f, 1.0f);
    label->raycastTarget = false;
    auto* speed = GameObject::Create("SpeedController", canvasRoot)->AddComponent<SpeedController>();
    speed->boostBtn = button;
}

}  // namespace

// Entry point for the park scene. It works whether or not a manager from an earlier visit is still
// alive, and builds every location up front, the hidden ones too.
void SceneCatalog::BuildParkLocations(GameObject* canvasRoot, GameManager& sceneManager) {
    // Back in the park, the scene's own manager removes itself: the locations read the settings
    // of the one that survived the first visit.
    GameManager* manager = GameManager::Instance() ? GameManager::Instance() : &sceneManager;
    // Each piece is added when missing, so a camera that already exists is kept and does not get a
    // second ParkCamera. The camera has to come first, as the next check reads it through main().
    if (!engine::Camera::main()) GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    if (!engine::Camera::main()->GetComponent<ParkCamera>())
        engine::Camera::main()->gameObject()->AddComponent<ParkCamera>();
    GameObject* locations = GameObject::Create("Locations");
    std::vector<GameObject*> roots;
    for (size_t n = 0; n < manager->locationSettings.size(); ++n) {
        GameObject* root = BuildLocation(static_cast<int>(n), manager->locationSettings[n], locations);
        // A first visit reads the record only once the scene is awake; the manager below corrects this then.
        root->SetActive(static_cast<int>(n) == manager->currentLocationNumber());
        roots.push_back(root);
    }
    // The roots are handed over in the order of the settings, so a location's number is its index
    // in this list.
    locations->AddComponent<LocationsManager>()->locations = roots;
    BuildCelebration(locations, *manager);
    BuildSpeedButton(canvasRoot);
    // The locations, their counters and celebrations are all this file is for.
    LocationFile().WarnUnreadWithin();
}
