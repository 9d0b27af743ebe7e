/*
 * Reads one location's data file into a ParkLayout and keeps the result for later calls. Load goes
 * through the sections in turn, reporting wrong shapes and values out of range through the reader,
 * with small helpers for number lists, point lists and boxes. ForLocation builds the file name
 * from the number and calls Load on the first request for it.
 */
#include "park/sim/ParkLayout.h"

#include <map>
#include <memory>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"

namespace {

using engine::DataReader;
using engine::Vector3;

// Callers pick the values by position, so the length is checked against the exact count first. The
// shape text goes into the error message.
std::vector<float> Numbers(const DataReader& element, size_t count, const char* shape) {
    const nlohmann::json& j = element.Json();
    if (!j.is_array() || j.size() != count) element.Fail("", std::string("must be ") + shape);
    std::vector<float> v;
    for (const DataReader& n : element.Elements())
        v.push_back(n.AsFloat());
    return v;
}

// The least count is what the path needs to be usable: a route or slide needs two points to have a
// direction, a swim path just one.
std::vector<Vector3> Points(const DataReader& reader, const std::string& key, size_t least) {
    std::vector<Vector3> points;
    for (const DataReader& point : reader.Array(key)) {
        const std::vector<float> v = Numbers(point, 3, "three numbers [x, y, z]");
        points.emplace_back(v[0], v[1], v[2]);
    }
    if (points.size() < least) reader.Fail(key, "needs at least " + std::to_string(least) + " points");
    return points;
}

// The given kind is a default that the data may override. Colours missing from the data keep the
// defaults of Box.
ParkLayout::Box ReadBox(const DataReader& reader, const std::string& kind) {
    ParkLayout::Box box;
    box.kind = reader.StringOr("kind", kind);
    box.center = reader.Vector3Value("center");
    box.size = reader.Vector3Value("size");
    if (reader.Has("color")) box.color = reader.ColorValue("color");
    if (reader.Has("roof")) box.roof = reader.ColorValue("roof");
    if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f)
        reader.Fail("size", "must be positive");
    // Comes after the last read, since a key counts as unread until then.
    reader.WarnUnread();
    return box;
}

}  // namespace

ParkLayout ParkLayout::Load(const DataReader& reader) {
    ParkLayout layout;
    layout.locationNumber = reader.Int("locationNumber", 0, 1000);
    layout.name = reader.String("name");
    layout.groundColor = reader.ColorValue("groundColor");
    layout.pathColor = reader.ColorValue("pathColor");
    layout.seaColor = reader.ColorValue("seaColor");
    layout.skyColor = reader.ColorValue("skyColor");
    layout.waterColor = reader.ColorValue("waterColor");
    for (const DataReader& rect : reader.Array("floor")) {
        const std::vector<float> v = Numbers(rect, 4, "[minX, minZ, maxX, maxZ]");
        // The order is minX, minZ, maxX, maxZ: [0, 0, 10, 5] passes, while [10, 0, 0, 5] is
        // refused because its width would be negative.
        if (v[2] <= v[0] || v[3] <= v[1]) rect.Fail("", "must have its maximum above its minimum");
        layout.floor.push_back({v[0], v[1], v[2], v[3]});
    }
    // The first rectangle matters most: the ground mesh gives it the ground colour and the later
    // ones the path colour.
    if (layout.floor.empty()) reader.Fail("floor", "needs at least one rectangle");
    layout.spawnPoint = reader.Vector3Value("spawnPoint");
    layout.lobbyEntrance = reader.Vector3Value("lobbyEntrance");
    const DataReader billboards = reader.Object("billboards");
    layout.queueBillboard = billboards.Vector3Value("queue");
    layout.lobbyBillboard = billboards.Vector3Value("lobby");
    layout.lobby = ReadBox(reader.Object("lobby"), "lobby");
    layout.tower = ReadBox(reader.Object("tower"), "tower");
    layout.pool = ReadBox(reader.Object("pool"), "pool");
    layout.castle = ReadBox(reader.Object("castle"), "castle");
    for (const DataReader& building : reader.Array("buildings"))
        layout.buildings.push_back(ReadBox(building, "building"));

    for (const DataReader& pack : reader.Array("slidePacks")) {
        SlidePack p;
        p.towerHeight = pack.Float("towerHeight", 0.0f, 1000.0f);
        for (const DataReader& slide : pack.Array("slides")) {
            SlidePaths s;
            s.color = slide.ColorValue("color");
            s.entrance = Points(slide, "entrance", 2);
            s.slide = Points(slide, "slide", 2);
            s.swim = Points(slide, "swim", 1);
            s.exit = slide.Vector3Value("exit");
            slide.WarnUnread();
            p.slides.push_back(std::move(s));
        }
        // Slides are found by their position in the pack, so a pack with fewer or more than three
        // is refused.
        if (p.slides.size() != 3) pack.Fail("slides", "must hold three slides");
        pack.WarnUnread();
        layout.slidePacks.push_back(std::move(p));
    }
    // The diorama mesh takes the last pack without a check and relies on this.
    if (layout.slidePacks.empty()) reader.Fail("slidePacks", "needs at least one pack");

    const DataReader bus = reader.Object("bus");
    layout.busRoute = Points(bus, "route", 2);
    // The stop is an index into the route, so the route has to be read first. With five points the
    // allowed range is 0 to 4.
    layout.busStop = static_cast<size_t>(bus.Int("stop", 0, static_cast<int>(layout.busRoute.size()) - 1));
    bus.WarnUnread();

    const DataReader camera = reader.Object("camera");
    // Both views have the same keys, so one loop fills each through its pointer.
    for (auto [key, view] :
         {std::pair{"portrait", &layout.portraitView}, {"landscape", &layout.landscapeView}}) {
        const DataReader v = camera.Object(key);
        view->pitch = v.Float("pitch", 10.0f, 90.0f);
        view->yaw = v.Float("yaw", -360.0f, 360.0f);
        view->fieldOfView = v.Float("fieldOfView", 10.0f, 90.0f);
        v.WarnUnread();
    }
    layout.framedLine = camera.Int("framedLine", 1, 200);
    camera.WarnUnread();

    const DataReader ornaments = reader.Object("ornaments");
    // The keys are not fixed here: any name in the data becomes an ornament. One with an empty
    // array still gets an entry, with no pieces.
    for (auto it = ornaments.Json().begin(); it != ornaments.Json().end(); ++it) {
        std::vector<Piece>& pieces = layout.ornaments[it.key()];
        for (const DataReader& piece : ornaments.Array(it.key())) {
            Piece p;
            p.kind = piece.String("kind");
            p.position = piece.Vector3Value("position");
            p.yaw = piece.FloatOr("yaw", 0.0f, -360.0f, 360.0f);
            piece.WarnUnread();
            pieces.push_back(p);
        }
    }
    // The whole file has been read by now, so what is left over at the top level is reported here.
    reader.WarnUnread();
    return layout;
}

const ParkLayout& ParkLayout::ForLocation(int number) {
    // Parsed once per run, like the other data files.
    struct Loaded {
        std::map<int, std::unique_ptr<ParkLayout>> byNumber;
    };
    std::map<int, std::unique_ptr<ParkLayout>>& loaded = engine::Current<Loaded>().byNumber;
    // Creates an empty slot for a new number. The map holds pointers, so a reference handed out
    // earlier stays valid when further locations are added.
    std::unique_ptr<ParkLayout>& slot = loaded[number];
    if (!slot) {
        const std::string file = "park/Layout" + std::to_string(number) + ".json";
        slot = std::make_unique<ParkLayout>(Load(DataReader::Open(file)));
    }
    return *slot;
}
