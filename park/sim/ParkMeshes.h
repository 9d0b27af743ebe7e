#pragma once

#include <string>
#include <vector>

#include "engine/fx/Mesh.h"
#include "park/sim/ParkLayout.h"

// The park's shapes, generated from the layout: figures, slides, the pool,
// buildings and the ornament pieces. Meshes are shared where they repeat.
class ParkMeshes {
  public:
    static engine::MeshPtr Visitor(const engine::Color& shirt, const engine::Color& shorts,
                                   const engine::Color& skin);
    // A half-pipe along the path, smoothed between its points, with posts down to the ground.
    static engine::MeshPtr SlideTube(const std::vector<engine::Vector3>& path, const engine::Color& color);
    static engine::MeshPtr Ground(const std::vector<ParkLayout::Floor>& floor, const engine::Color& ground,
                                  const engine::Color& path, const ParkLayout& layout);
    static engine::MeshPtr PoolBasin(const engine::Vector3& size);
    static engine::MeshPtr PoolWater(const engine::Vector3& size, const engine::Color& color);
    // The water round the park, out to the horizon: a grid, so the haze of the distance (worked out at
    // the corners of triangles) stays off the shore.
    static engine::MeshPtr Sea(float size, int cells, const engine::Color& color);
    static engine::MeshPtr Lobby(const engine::Vector3& size, const engine::Color& color);
    static engine::MeshPtr Tower(float width, float height, const engine::Color& color);
    // The castle at its lobby, line and frequency levels (each 1 ... 15).
    static engine::MeshPtr Castle(const ParkLayout::Box& castle, int lobbyLevel, int queueLevel,
                                  int frequencyLevel);
    static engine::MeshPtr Building(const ParkLayout::Box& box);
    // The visitor bus, its nose towards +z, standing on y = 0.
    static engine::MeshPtr Bus(const engine::Color& paint);
    // A flat road along the points, a little above the ground and the sea.
    static engine::MeshPtr Road(const std::vector<engine::Vector3>& points, float width,
                                const engine::Color& color);
    // An ornament as its menu shows it: its first piece, or all its pieces where they stack (a lighthouse).
    static engine::MeshPtr OrnamentIcon(const ParkLayout& layout, const std::string& ornamentName);
    // A location in miniature, for the parks menu: its ground, water, castle and slide tower in its colours.
    static engine::MeshPtr Diorama(const ParkLayout& layout);
    // One ornament piece by its kind ("palm", "chair", ...); index varies the look.
    static engine::MeshPtr Ornament(const std::string& kind, int index);

    // Appends a part moved by offset (and turned about y by yawDegrees).
    static void Append(engine::Mesh& into, const engine::Mesh& part, const engine::Vector3& offset,
                       float yawDegrees = 0.0f, const engine::Vector3& scale = engine::Vector3::one);
    static engine::MeshPtr Cone(float radius, float height, int segments, const engine::Color& color);
};
