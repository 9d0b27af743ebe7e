/*
 * Reads a slide piece's path nodes off its mesh and works out where the piece starts and ends,
 * which way it faces there and which way is up. Nodes are kept in the segment's local space and
 * turned to world space on request. The ends are vertices picked by an index counted from the
 * front or back of the vertex list, and the look directions run between such a vertex and a nearby
 * node. Without a mesh or nodes the getters fall back to the transform's position, a zero
 * direction or straight up.
 */
#include "race/track/SlideSegment.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;
using engine::Vector3;

void SlideSegment::OnValidate() {
    // A list that already holds nodes is kept even if the mesh has changed since; only SetNodes
    // reads it again.
    if (!nodes || nodes->empty()) SetNodes();
}

void SlideSegment::SetNodes() {
    if (!mesh) return;
    std::vector<PathNode> collected;
    for (size_t k = 0; k < mesh->vertices.size() && k < mesh->uv.size(); ++k) {
        const engine::Vector2& uv = mesh->uv[k];
        if (!Mathf::Approximately(uv.x, CenterUV.x) || !Mathf::Approximately(uv.y, CenterUV.y)) continue;
        const Vector3& p = mesh->vertices[k];
        // Several marked vertices at one spot give a single node with the first one's normal. The
        // limit is a squared distance, so 1e-10 means 0.00001 units.
        const bool seen = std::any_of(collected.begin(), collected.end(), [&](const PathNode& n) {
            return (n.Position() - p).SqrMagnitude() < 1e-10f;
        });
        if (seen) continue;
        const Vector3 normal = k < mesh->normals.size() ? mesh->normals[k] : Vector3::up;
        collected.emplace_back(p, normal);
    }
    // Nodes follow vertex order, so which one is front or back depends on the mesh's own listing.
    // Earlier edits by OffsetNodes and AddNodes are lost here.
    nodes = std::move(collected);
}

Vector3 SlideSegment::WorldVertex(int index) const {
    // Callers check for vertices first: with none, the clamp's upper bound would be -1.
    const int count = static_cast<int>(mesh->vertices.size());
    return transform().TransformPoint(mesh->vertices[std::clamp(index, 0, count - 1)]);
}

Vector3 SlideSegment::GetStartPosition() const {
    return mesh && !mesh->vertices.empty() ? WorldVertex(startIndexOffset) : transform().position();
}

Vector3 SlideSegment::GetEndPosition() const {
    // With 100 vertices and an offset of 15 this takes vertex 85; an offset of 0 is clamped to the
    // last vertex.
    return mesh && !mesh->vertices.empty()
               ? WorldVertex(static_cast<int>(mesh->vertices.size()) - endIndexOffset)
               : transform().position();
}

Vector3 SlideSegment::GetFirstNodePosition() const {
    return HasMeshAndNodes() ? transform().TransformPoint(nodes->front().Position()) : transform().position();
}

Vector3 SlideSegment::GetLastNodePosition() const {
    return HasMeshAndNodes() ? transform().TransformPoint(nodes->back().Position()) : transform().position();
}

float SlideSegment::GetLength() const {
    return transform().TransformDirection(GetStartPosition() - GetEndPosition()).Magnitude();
}

Vector3 SlideSegment::GetStartLookDirection() const {
    if (!HasMeshAndNodes()) return Vector3::zero;
    const int count = static_cast<int>(mesh->vertices.size());
    const Vector3 startVertex = mesh->vertices[std::clamp(startIndexOffset, 0, count - 1)];
    return transform().TransformDirection(nodes->front().Position()) -
           transform().TransformDirection(startVertex);
}

Vector3 SlideSegment::GetEndLookDirection() const {
    if (!HasMeshAndNodes()) return Vector3::zero;
    return GetEndPosition() - GetLastNodePosition();
}

Vector3 SlideSegment::GetEndLookDirectionReflected() const {
    if (!HasMeshAndNodes()) return Vector3::zero;
    if (nodes->size() < 2) return GetEndLookDirection();
    return GetEndPosition() - transform().TransformPoint((*nodes)[nodes->size() - 2].Position());
}

Vector3 SlideSegment::GetStartUp() const {
    if (!HasMeshAndNodes() || mesh->normals.empty()) return Vector3::up;
    const int count = static_cast<int>(mesh->normals.size());
    return transform().TransformDirection(mesh->normals[std::clamp(startIndexOffset, 0, count - 1)]);
}

Vector3 SlideSegment::GetEndUp() const {
    if (!HasMeshAndNodes()) return Vector3::up;
    const Vector3 a = transform().TransformDirection(nodes->back().Normal());
    if (nodes->size() < 2) return a;
    const Vector3 b = transform().TransformDirection((*nodes)[nodes->size() - 2].Normal());
    // Mirrors the previous normal b about the last normal a and averages the two, which carries
    // the bend half a step past the last node. With a = (0, 1, 0) and b = (0.6, 0.8, 0), r is
    // (0.6, -0.8, 0) and the result (-0.3, 0.9, 0), so it is not of unit length.
    const Vector3 r = b - a * (2.0f * Vector3::Dot(a, b));
    return (a - r) * 0.5f;
}

Vector3 SlideSegment::ReflectDirection(Vector3 inDirection, Vector3 normal) {
    inDirection = inDirection.Normalized();
    normal = normal.Normalized();
    const Vector3 r = normal * (2.0f * Vector3::Dot(inDirection, normal)) - inDirection;
    return -r.Normalized();
}

void SlideSegment::OffsetNodes(int offset) {
    if (!nodes) return;
    // A negative offset removes nothing, and one past the count leaves an empty list rather than
    // an unset one.
    const int n = std::clamp(offset, 0, static_cast<int>(nodes->size()));
    nodes->erase(nodes->begin(), nodes->begin() + n);
}

void SlideSegment::AddNodes(const std::vector<PathNode>& nextNodes) {
    if (!nodes) nodes.emplace();
    // The nodes added must be in this segment's local space, as GetWorldSpaceNodes transforms the
    // whole list alike.
    nodes->insert(nodes->end(), nextNodes.begin(), nextNodes.end());
}

std::optional<std::vector<PathNode>> SlideSegment::GetWorldSpaceNodes() {
    if (!nodes) return std::nullopt;
    std::vector<PathNode> world;
    world.reserve(nodes->size());
    for (const PathNode& n : *nodes)
        world.emplace_back(transform().TransformPoint(n.Position()),
                           transform().TransformDirection(n.Normal()));
    return world;
}

engine::Transform* SlideSegment::CreatePivot() {
    engine::GameObject* pivot = engine::GameObject::Create(gameObject()->name + "Pivot");
    pivot->transform().SetPosition(GetStartPosition());
    const Vector3 look = GetStartLookDirection();
    if (look.SqrMagnitude() > 0.0f)
        pivot->transform().SetRotation(engine::Quaternion::LookRotation(look, GetStartUp()));
    // Parented only once the pivot is posed, since moving the pivot afterwards would carry the
    // segment with it.
    transform().SetParent(&pivot->transform(), true);
    return &pivot->transform();
}
