#include "race/track/Movement.h"

#include <cmath>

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
    if (engine::Transform* t = Tube())
        t->SetRotation(Quaternion::LookRotation(p1 - p0, u) * tubeRotationOffset);
    isFinishLineReached = false;
    isNearFinishLine = false;
    isFinishTransitionDone = false;
    faceDirection = Vector2(1.0f, 0.0f);
    forward = p1 - p0;
    up = rotatedUp = u;
    right = Vector3::zero;
    rawHorizontal = horizontal = 0.0f;
    currentElevation = 0.0f;
    rotation = 0.0f;
    rotationOffset = 0.0f;
    AdvanceNode();
}

void Movement::LoadSection() {
    const int i = currentNodeIndex;
    startUp = slide->WorldNormal(i);
    targetUp = slide->WorldNormal(i + 1);
    startNodePosition = slide->WorldPosition(i) + startUp * SlideHeight;
    targetNodePosition = slide->WorldPosition(i + 1) + targetUp * SlideHeight;
    startForward = forward;
    targetForward = (targetNodePosition - startNodePosition).Normalized();
}

void Movement::AdvanceNode() {
    ++currentNodeIndex;
    if (currentNodeIndex >= slide->NodeCount() - 1) return;
    LoadSection();
    startRight = Vector3::Cross(targetUp, targetForward);
}

void Movement::StepBackNode() {
    --currentNodeIndex;
    LoadSection();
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
    if (isFinishLineReached || !slide) return;
    distanceCovered = data.distanceCovered;
    const auto& distances = slide->NodeDistances();
    const int last = slide->NodeCount() - 1;
    while (currentNodeIndex < last && distanceCovered > distances[currentNodeIndex + 1])
        AdvanceNode();
    while (currentNodeIndex >= 2 && distanceCovered < distances[currentNodeIndex])
        StepBackNode();
    if (currentNodeIndex >= slide->NodeCount() - 2) isNearFinishLine = true;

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
        const float t = slide->SectionFraction(distanceCovered, currentNodeIndex);
        forward = Vector3::Lerp(startForward, targetForward, t).Normalized();
        up = Vector3::Lerp(startUp, targetUp, t).Normalized();
        positionOnPath = Vector3::Lerp(startNodePosition, targetNodePosition, t);
        right = Vector3::Cross(up, forward);
        const Vector2 floor = FindEllipseSegmentIntersections(horizontal);
        rotation = Mathf::Atan2(floor.y, floor.x) * 57.29578f + 90.0f;
        const Vector3 radial = Quaternion::AngleAxis(rotation, forward) * -up;
        currentElevation = data.jumpYOffset;
        // A racer beyond the rim rises with its overshoot.
        const float lift = yOffset + Mathf::Max(0.0f, Mathf::Abs(rawHorizontal) - 1.0f);
        worldPosition = positionOnPath + radial * floor.Magnitude() * 2.0f * SlideHeight + up * lift +
                        up * currentElevation;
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
}

Vector2 Movement::FindEllipseSegmentIntersections(float horizontal) {
    const float a = SlideWidght / 2.0f;
    const float b = SlideHeight / 2.0f;
    // The vertical segment from (x, b) to (x, -b), as p(s) = start + s * (end - start).
    const Vector2 start(a * horizontal, b);
    const Vector2 direction(0.0f, -2.0f * b);
    const float A = direction.x * direction.x / (a * a) + direction.y * direction.y / (b * b);
    const float B = 2.0f * start.x * direction.x / (a * a) + 2.0f * start.y * direction.y / (b * b);
    const float C = start.x * start.x / (a * a) + start.y * start.y / (b * b) - 1.0f;
    const float D = B * B - 4.0f * A * C;
    if (Mathf::Approximately(D, 0.0f)) return start + direction * (-B / (2.0f * A));
    if (D < 0.0f) return Vector2(a * horizontal, 0.0f);
    // The larger parameter lies further down the segment: the lower intersection.
    const float s = (-B + Mathf::Sqrt(D)) / (2.0f * A);
    return start + direction * s;
}

void Movement::Update() {
    const float dt = engine::Time::DeltaTime();
    rotatedUp = Quaternion::AngleAxis(rotation, forward) * up;
    if (!isFinishLineReached)
        UpdateTubeOrientation(dt);
    else
        UpdateFinishGlide(dt);
}

void Movement::UpdateTubeOrientation(float dt) {
    engine::Transform* t = Tube();
    if (!t || forward == Vector3::zero) return;
    const Quaternion yaw =
        Quaternion::AngleAxis(Mathf::Atan2(faceDirection.y, faceDirection.x) * Mathf::Rad2Deg, rotatedUp);
    const Quaternion tilt = Quaternion::AngleAxis(-rotationOffset, right);
    const Quaternion q = yaw * tilt;
    const Quaternion target = Quaternion::LookRotation(q * forward, q * rotatedUp) * tubeRotationOffset;
    t->SetRotation(Quaternion::Slerp(t->rotation(), target, dt * rotationSpeedMultiplier));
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
    if (t)
        t->SetRotation(Quaternion::Slerp(
            t->rotation(), Quaternion::AngleAxis(wobble, Vector3::up) * tubeRotationOffset, dt * 5.0f));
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
