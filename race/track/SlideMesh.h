#pragma once

#include "engine/fx/Mesh.h"

class Slide;

// Geometry of a slide, built from its path nodes with the same cross-section
// the racers ride on, so what is drawn is where they sit.
struct SlideMesh {
    // The tube's shell across horizontal positions [-extent, extent] (1 is the rim line), from node
    // `first` to node `last` (the whole slide by default): a slide is drawn in pieces so that the
    // renderer can leave out those out of view. Detail 0 is the coarse copy drawn far away.
    static engine::MeshPtr Shell(const Slide& slide, float extent, const engine::Color& inside,
                                 const engine::Color& outside, int first = 0, int last = 1 << 30,
                                 int detail = 1);
    // The water film on the floor, lifted a little off the shell.
    static engine::MeshPtr Water(const Slide& slide, float extent, float lift, const engine::Color& color,
                                 int first = 0, int last = 1 << 30, int detail = 1);
    // Pillars from the slide down to the ground every few nodes.
    static engine::MeshPtr Supports(const Slide& slide, int everyNodes, float groundY,
                                    const engine::Color& color);
    // A point of the cross-section in world space, as the racers' placement computes it.
    static engine::Vector3 SurfacePoint(const Slide& slide, int node, float horizontal, float lift);
};
