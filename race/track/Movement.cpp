#include "race/track/Movement.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "race/track/RaceEffects.h"
#include "race/track/RaceSettings.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

const Slide::Section kNoSection{};

// A vector's three coordinates in four lanes, for the racer's step: each lane makes the float
// operations the plain vector code makes for its coordinate, in the same order, so the results are
// the same to the bit in fewer instructions. The fourth lane is along for the ride.
using Lanes = float __attribute__((vector_size(16)));
using LaneOrder = int __attribute__((vector_size(16)));

inline Lanes Splat(float f) {
    return Lanes{f, f, f, f};
}
// A section's vector with whatever follows it in the fourth lane: one load, read through the
// section so that it stays inside the section's line.
template <std::size_t Offset>
inline Lanes LanesAt(const Slide::Section& section) {
    static_assert(Offset + sizeof(Lanes) <= sizeof(Slide::Section));
    Lanes v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&section) + Offset, sizeof v);
    return v;
}
// Lanes kept with room for all four floats, in one load or store each.
template <class Room>
inline Lanes LanesOf(const Room& room) {
    static_assert(sizeof(Room) == sizeof(Lanes) && std::is_trivially_copyable_v<Room>);
    Lanes v;
    std::memcpy(&v, static_cast<const void*>(&room), sizeof v);
    return v;
}
template <class Room>
inline void Store(Room& room, Lanes v) {
    static_assert(sizeof(Room) == sizeof(Lanes) && std::is_trivially_copyable_v<Room>);
    std::memcpy(static_cast<void*>(&room), &v, sizeof v);
}
inline float Dot(Lanes a, Lanes b) {
    const Lanes p = a * b;
    return p[0] + p[1] + p[2];
}
inline Lanes Cross(Lanes a, Lanes b) {
    constexpr LaneOrder yzx{1, 2, 0, 3}, zxy{2, 0, 1, 3};
    return __builtin_shuffle(a, yzx) * __builtin_shuffle(b, zxy) -
           __builtin_shuffle(a, zxy) * __builtin_shuffle(b, yzx);
}
// Racer directions are never near zero; one division instead of three.
inline Lanes UnitOf(Lanes v) {
    const float magnitude = Mathf::Sqrt(Dot(v, v));
    return magnitude > Vector3::kEpsilon ? v * Splat(1.0f / magnitude) : Lanes{};
}
// t already in [0, 1].
inline Lanes Lerp(Lanes a, Lanes b, Lanes t) {
    return a + (b - a) * t;
}

// The turn about axis by the angle of heading from +x, scaled by some positive factor (the caller
// normalises later). The direction half-way between +x and the heading points at half that angle,
// which is all the turn needs: no arctangent, sine, cosine or further root.
Quaternion ScaledHeadingTurn(const Vector2& heading, const Vector3& axis) {
    const float length = heading.Magnitude();
    const float axisLength = axis.Magnitude();
    if (length == 0.0f || axisLength == 0.0f) return Quaternion::identity;
    const Vector2 halfway(heading.x + length, heading.y);
    // Straight back: a half turn.
    if (!(halfway.SqrMagnitude() > 1e-12f * length * length)) {
        const Vector3 v = heading.y < 0.0f ? -axis : axis;
        return {v.x, v.y, v.z, 0.0f};
    }
    const Vector3 v = axis * (halfway.y / axisLength);
    return {v.x, v.y, v.z, halfway.x};
}

}  // namespace

void Movement::Start() {
    isBackBumpGlowEffect = RaceSettings::Current().IsBackBumpGlow;
}

engine::Transform& Movement::CachedTransform() const {
    return transform();
}

engine::Transform* Movement::Tube() const {
    return tube ? &tube->transform() : nullptr;
}

void Movement::Initialize(int trackOffset) {
    ::Track* current = nullptr;
    if (TrackController* controller = TrackController::Instance()) current = controller->Track();
    if (!current) current = engine::FindObjectOfType<::Track>();
    if (current) Initialize(*current, trackOffset);
}

void Movement::Initialize(::Track& onTrack, int trackOffset) {
    track = &onTrack;
    slide = onTrack.Slide();
    if (!slide || slide->NodeCount() < 3) return;
    // No data may put a racer on the last node or past it: it needs a section ahead.
    trackOffset = Mathf::Clamp(trackOffset, 0, slide->NodeCount() - 2);
    currentNodeIndex = trackOffset;
    distanceCovered = slide->NodeDistances()[trackOffset];
    const Vector3 p0 = slide->WorldPosition(trackOffset);
    const Vector3 p1 = slide->WorldPosition(trackOffset + 1);
    const Vector3 u = slide->WorldNormal(trackOffset);
    positionOnPath = p0 + u * SlideHeight;
    transform().SetPosition(p0);
    tubeRotation = Quaternion::LookRotation(p1 - p0, u) * tubeRotationOffset;
    if (engine::Transform* t = Tube()) t->SetRotation(tubeRotation);
    isFinishLineReached = false;
    isNearFinishLine = false;
    isFinishTransitionDone = false;
    faceDirection = Vector2(1.0f, 0.0f);
    forward = p1 - p0;
    up = rotatedUp = u;
    right = Vector3::zero;
    rawHorizontal = horizontal = 0.0f;
    currentElevation = 0.0f;
    rotationOffset = 0.0f;
    tubeTargetStale = true;
    AdvanceNode(slide->Sections());
}

void Movement::AdvanceNode(std::span<const Slide::Section> sections) {
    ++currentNodeIndex;
    if (currentNodeIndex >= static_cast<int>(sections.size()) - 1) return;
    const Slide::Section& section = sections[currentNodeIndex];
    startForward = forward;
    startRight = section.right;
    curveOffset = section.bend;
}

void Movement::StepBackNode(const Slide& on) {
    --currentNodeIndex;
    startForward = forward;
    // Going back keeps the sideways axis of the section last entered going forward.
    curveOffset = Vector3::Dot(on.WorldPosition(currentNodeIndex + 1), startRight) -
                  Vector3::Dot(on.WorldPosition(currentNodeIndex), startRight);
}

PathNode Movement::CurrentTransformedNode() const {
    if (!slide || currentNodeIndex < 0 || currentNodeIndex >= slide->NodeCount() - 1) return {};
    return {slide->WorldPosition(currentNodeIndex), slide->WorldNormal(currentNodeIndex)};
}

PathNode Movement::NextTransformedNode() const {
    if (!slide || currentNodeIndex < 0 || currentNodeIndex >= slide->NodeCount() - 2) return {};
    return {slide->WorldPosition(currentNodeIndex + 1), slide->WorldNormal(currentNodeIndex + 1)};
}

void Movement::Move(const MovementData& data) {
    const Slide* on = slide.Get();
    if (isFinishLineReached || !on) return;
    distanceCovered = data.distanceCovered;
    const auto& distances = on->NodeDistances();
    // Checked against the slide's transform once here, not on every read of a section.
    const std::span<const Slide::Section> sections = on->Sections();
    const int last = static_cast<int>(sections.size()) - 1;
    while (currentNodeIndex < last && distanceCovered > distances[currentNodeIndex + 1])
        AdvanceNode(sections);
    while (currentNodeIndex >= 2 && distanceCovered < distances[currentNodeIndex])
        StepBackNode(*on);
    if (currentNodeIndex >= last - 1) isNearFinishLine = true;

    if (distanceCovered >= distances.back()) {
        const EndAreaLocation lane = data.horizontalDelta > 0.1f    ? EndAreaLocation::Right
                                     : data.horizontalDelta < -0.1f ? EndAreaLocation::Left
                                                                    : EndAreaLocation::Center;
        endAreaPosition = track ? track->GetEndAreaNode(lane) : transform().position();
        finishReachedTime = 0.0f;
        isFinishLineReached = true;
        if (RaceEffects* effects = RaceEffects::Instance()) {
            engine::Transform& self = transform();
            effects->InstantiateSplashParticles(self.position(), self.rotation(), &self);
            effects->InstantiateRippleParticles(self.position(), self.rotation(), &self);
        }
    } else {
        rawHorizontal = data.rawHorizontal;
        horizontal = Mathf::Clamp(rawHorizontal, -0.95f, 0.95f);
        const float t = on->SectionFraction(distanceCovered, currentNodeIndex);
        // The section ridden and the next, read where the slide keeps them. Short of a pair
        // (a slide of fewer than three nodes) the racer rides a section of nothing.
        const bool pair = currentNodeIndex >= 0 && currentNodeIndex + 1 < static_cast<int>(sections.size());
        const Slide::Section& from = pair ? sections[currentNodeIndex] : kNoSection;
        const Slide::Section& to = pair ? sections[currentNodeIndex + 1] : kNoSection;
        const Lanes along = Splat(t);
        using S = Slide::Section;
        const Lanes f = UnitOf(Lerp(LanesOf(startForward), LanesAt<offsetof(S, forward)>(from), along));
        const Lanes u = UnitOf(Lerp(LanesAt<offsetof(S, up)>(from), LanesAt<offsetof(S, up)>(to), along));
        const Lanes onPath = Lerp(LanesAt<offsetof(S, start)>(from), LanesAt<offsetof(S, start)>(to), along);
        const Lanes across = Cross(u, f);
        const Vector2 floor = FindEllipseSegmentIntersections(horizontal);
        // The floor point's distance from the middle, from the horizontal itself so it need not wait
        // for the point: on the ellipse x = a h, y^2 = b^2 (1 - h^2).
        constexpr float a = SlideWidght / 2.0f, b = SlideHeight / 2.0f;
        const float r =
            Mathf::Sqrt(a * a * horizontal * horizontal + b * b * (1.0f - horizontal * horizontal));
        // The floor point lies atan2(floor) + 90 degrees round from straight down, so the turn's cosine
        // is -floor.y / r and its sine floor.x / r: Rodrigues' formula about forward, turning down and
        // scaled by r, needs no angle. Written with up for down, which only flips signs, and with right
        // for forward x down: the same bits.
        const Lanes radial =
            u * Splat(floor.y) + across * Splat(floor.x) - f * Splat(Dot(f, u) * (r + floor.y));
        currentElevation = data.jumpYOffset;
        // A racer beyond the rim rises with its overshoot.
        const float lift = yOffset + Mathf::Max(0.0f, Mathf::Abs(rawHorizontal) - 1.0f);
        Store(forward, f);
        Store(up, u);
        Store(right, across);
        Store(positionOnPath, onPath);
        Store(rotatedUp, radial * Splat(-1.0f / r));
        Store(worldPosition,
              onPath + radial * Splat(2.0f * SlideHeight) + u * Splat(lift + currentElevation));
        transform().SetPosition(worldPosition);
    }
    rotationOffset = data.offsetRotation;
    faceDirection = Vector2(data.nextFaceDirection.y, data.nextFaceDirection.x);
    const bool airborne = !Mathf::Approximately(data.jumpYOffset, 0.0f);
    if (airborne != isJumping)
        for (const auto& trail : trailParticleSystems) {
            if (!trail) continue;
            if (airborne)
                trail->Stop();
            else
                trail->Play();
        }
    isJumping = airborne;
    tubeTargetStale = true;
}

Vector2 Movement::FindEllipseSegmentIntersections(float horizontal) {
    const float a = SlideWidght / 2.0f;
    const float b = SlideHeight / 2.0f;
    // The vertical through x = a h meets the ellipse x^2 / a^2 + y^2 / b^2 = 1 at y = -+b sqrt(1 - h^2);
    // the lower one is the floor. Past the rim the vertical misses it: the point stays at mid height.
    const float under = 1.0f - horizontal * horizontal;
    return Vector2(a * horizontal, under > 0.0f ? -b * Mathf::Sqrt(under) : 0.0f);
}

void Movement::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!isFinishLineReached)
        UpdateTubeOrientation(dt);
    else
        UpdateFinishGlide(dt);
}

void Movement::UpdateTubeOrientation(float dt) {
    engine::Transform* t = Tube();
    if (!t || forward == Vector3::zero) return;
    // The target depends only on what the fixed step sets: frames without a step reuse it.
    if (tubeTargetStale) {
        // Looking along q * forward with q * rotatedUp up is q times looking along forward: one turn of
        // a quaternion instead of two vectors, and one normalisation for the whole product.
        Quaternion q = ScaledHeadingTurn(faceDirection, rotatedUp);
        // Level outside ramps and jumps: no tilt to turn by.
        if (rotationOffset != 0.0f) q = q * Quaternion::AngleAxis(-rotationOffset, right);
        tubeTarget =
            (q * Quaternion::ScaledLookRotation(forward, rotatedUp) * tubeRotationOffset).Normalized();
        tubeTargetStale = false;
    }
    // The tube's rotation is the one set here last; reading it back would compose it through the racer.
    tubeRotation = Quaternion::Slerp(tubeRotation, tubeTarget, dt * rotationSpeedMultiplier);
    t->SetRotation(tubeRotation);
}

void Movement::UpdateFinishGlide(float dt) {
    engine::Transform& self = transform();
    const float step = (self.position() - endAreaPosition).SqrMagnitude() / 10.0f * dt;
    self.SetPosition(Vector3::MoveTowards(self.position(), endAreaPosition, step));
    engine::Transform* t = Tube();
    const Vector3 tubePosition = t ? t->position() : self.position();
    if ((tubePosition - endAreaPosition).SqrMagnitude() < 30.0f) isFinishTransitionDone = true;
    const float wobble =
        Mathf::Exp(-finishReachedTime) * Mathf::Cos(2.0f * Mathf::PI * finishReachedTime) * 200.0f;
    tubeRotation = Quaternion::Slerp(
        tubeRotation, Quaternion::AngleAxis(wobble, Vector3::up) * tubeRotationOffset, dt * 5.0f);
    if (t) t->SetRotation(tubeRotation);
    finishReachedTime += dt / 3.0f;
}

void Movement::ShowBackBumpEffect() {
    if (!backBumpParticleSystem) return;
    if (isBackBumpParticleEffect) backBumpParticleSystem->Play();
    if (!isBackBumpGlowEffect) return;
    StopRoutine(backBumpColorEffect);
    backBumpColorEffect = StartRoutine(BackBumpGlowRoutine(backBumpEffectSpeed, backBumpEffectAlphaMax));
}

engine::Routine Movement::BackBumpGlowRoutine(float speed, float alphaMax) {
    backBumpGlow = 0.0f;
    while (backBumpGlow < alphaMax) {
        backBumpGlow = Mathf::Min(alphaMax, backBumpGlow + speed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
    while (backBumpGlow > 0.0f) {
        backBumpGlow = Mathf::Max(0.0f, backBumpGlow - speed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}
