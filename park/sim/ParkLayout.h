#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "park/sim/ParkCamera.h"

namespace engine {
class DataReader;
}

// How one park location is laid out, as its data file holds it: what the
// location's scene is built from.
struct ParkLayout {
    struct Box {
        std::string kind;
        engine::Vector3 center;
        engine::Vector3 size;
        engine::Color color = engine::Color::white;
        engine::Color roof{0.9f, 0.35f, 0.45f, 1.0f};  // the castle's roofs
    };
    struct SlidePaths {
        engine::Color color = engine::Color::white;
        std::vector<engine::Vector3> entrance;
        std::vector<engine::Vector3> slide;
        std::vector<engine::Vector3> swim;
        engine::Vector3 exit;
    };
    struct SlidePack {
        float towerHeight = 5.0f;
        std::vector<SlidePaths> slides;  // three, in slide-position order
    };
    struct Piece {
        std::string kind;
        engine::Vector3 position;
        float yaw = 0.0f;
    };
    struct Floor {
        float minX, minZ, maxX, maxZ;
    };

    int locationNumber = 0;
    std::string name;
    engine::Color groundColor = engine::Color::white;
    engine::Color pathColor = engine::Color::white;
    engine::Color seaColor = engine::Color::white;  // all round the park, to the horizon
    engine::Color skyColor = engine::Color::white;
    engine::Color waterColor = engine::Color::white;  // the pool's
    std::vector<Floor> floor;
    engine::Vector3 spawnPoint;
    engine::Vector3 lobbyEntrance;
    engine::Vector3 queueBillboard;
    engine::Vector3 lobbyBillboard;
    Box lobby;
    Box tower;
    Box pool;
    Box castle;
    std::vector<Box> buildings;
    std::vector<SlidePack> slidePacks;
    // Ornament key -> its pieces, in the order they appear.
    std::map<std::string, std::vector<Piece>> ornaments;
    ParkCamera::View portraitView, landscapeView;
    // Where the visitor bus drives, and the point of its route where it stops by the gate.
    std::vector<engine::Vector3> busRoute;
    size_t busStop = 1;
    // How many places of the line the camera keeps in view.
    int framedLine = 24;

    static ParkLayout Load(const engine::DataReader& reader);
    // data/park/Layout<number>.json
    static const ParkLayout& ForLocation(int number);
};
