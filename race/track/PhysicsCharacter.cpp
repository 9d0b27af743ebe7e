/*
 * Drives a racer as a 2D body that travels toward negative y in the unrolled plane of the slide.
 * Each physics step works out a target speed, corrects sideways drift and rim overshoot, adds
 * boosts and ramp height, and passes the result to Movement, which places the visible racer.
 * Input, collisions and ramp triggers act outside that step and leave velocity, timers and flags
 * for it to pick up. A pooled body goes through OnPopulated, OnInstantiated, Initialize and then
 * OnEnable, because the step relies on the body, movement and settings pointers set there. Points
 * and trophies are counted for the player alone.
 */
#include "race/track/PhysicsCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/RaceFlow.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsController.h"
#include "race/track/RaceEffects.h"
#include "race/track/RaceScore.h"
#include "race/track/RaceSettings.h"
#include "race/track/RaceStandings.h"
#include "race/track/Slide.h"
#include "services/AudioController.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Half the width of the unrolled floor: the slide spans x from -C to C, and beyond that lies a
// rim.
constexpr float C = Slide::SlideCircumference;

// Without an audio controller the sound is skipped, so callers need no check of their own.
void Play(SoundType sound) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(sound, 1.0f);
}

void Vibrate(engine::HapticKind kind) {
    if (AudioController* audio = AudioController::Instance()) audio->PlayVibration(kind);
}

}  // namespace

Movement* PhysicsCharacter::CharacterMovement() const {
    return characterMovement.Get();
}

// Also needs a live movement, so a body that has not been initialized yet never counts as the
// player, whatever its tag.
bool PhysicsCharacter::IsPlayer() const {
    return playerTagged && characterMovement;
}

// Caches the body and transform that the later calls use without looking them up again. Kinematic
// keeps gravity and forces off the body until OnEnable makes it dynamic.
void PhysicsCharacter::OnPopulated() {
    gameObject()->SetActive(false);
    body = GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetDrag(0.0f);
    cachedTransform = &transform();
}

// Clears the motion left from the body's last use. It stays kinematic here, so it waits at its
// place until the component is enabled.
void PhysicsCharacter::OnInstantiated() {
    gameObject()->SetActive(true);
    transform().SetRotation(engine::Quaternion::identity);
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity(Vector2::zero);
    body->SetAngularVelocity(0.0f);
}

// Disabling the component as well means that the next enabling runs OnEnable again, which makes
// the body dynamic and fetches the settings anew.
void PhysicsCharacter::OnDestroyed() {
    gameObject()->SetActive(false);
    SetEnabled(false);
}

void PhysicsCharacter::Initialize(Movement* movement, bool ironTube, int trackOffset) {
    characterMovement = movement;
    // A racer's tag is given when it is made; asked every frame of every racer, it is read once here.
    playerTagged = movement->gameObject()->tag == "Player";
    // Boosts and ramps taken back to back: room made before the race, not on the first one.
    speedBoosts.reserve(8);
    // Must come before the body is placed, since DistanceCovered is read from the movement right
    // after. Distance grows as y falls, hence the minus sign there.
    movement->Initialize(trackOffset);
    // The movement clamps the start node to the path; the body starts where it does.
    body->SetPosition(Vector2(0.0f, -movement->DistanceCovered()));
    // Clearing keeps the reserved room, so boosts of the last race go without giving up the
    // memory.
    speedBoosts.clear();
    taken = {};
    // The movement stays off until OnEnable of this component turns it on together with the
    // dynamic body.
    movement->SetEnabled(false);
    // The mass doubles as the mark of an iron tube: Bump treats any other body with a mass above 1
    // as one, so ironTubeMass has to stay above 1.
    body->SetMass(ironTube ? ironTubeMass : 1.0f);
    isPlayerFinished = false;
    isIronTube = ironTube;
    // Starts the hit timer at its end, so that the slow-down curve is read at 1 and not at 0,
    // where a fresh hit begins.
    currentIronTubeHitTime = ironTubeSpeedResetTime;
    ironTubeSpeedMultiplier = 1.0f;
    if (ironTube) {
        ironTubeSpeedMultiplier = RaceSettings::Current().IronTubeSpeedMultiplier;
        RaceScore* score = RaceScore::Instance();
        if (score && score->TotalTrackLevel() >= ironTubeSpeedIncreaseLevel)
            ironTubeSpeedMultiplier += ironTubeSpeedIncreaseAmount;
    }
    // A body from the pool may come back mid-jump or locked from its last race.
    isRampJumping = false;
    isOverEdge = false;
    currentRampCollider.Reset();
    onRampCollider = false;
    gameObject()->layer = normalLayer;
    // An elapsed time equal to the lock time means no bump lock: Move restricts steering only
    // while the first is smaller than the second.
    currentBumpInputDisableTime = bumpInputDisableTime;
    currentEdgeInputDisableTime = 0.0f;
    playerBumpedByOpponentsAmount_ = 0;
    opponentsBumpedByPlayerAmount_ = 0;
    totalSpeedBoost = 1.0f;
    awardedPoints.fill(0);
    awardedTrophies.fill(0);
}

// The settings are fetched before the body check, so they are set even when there is no body yet.
// The race position is taken here so that the first Update compares against the present place and
// awards no false overtake.
void PhysicsCharacter::OnEnable() {
    settings = &RaceSettings::Current();
    if (!body) return;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (characterMovement) characterMovement->SetEnabled(true);
    if (RaceStandings* characters = RaceStandings::Instance())
        previousRacePosition = characters->GetPlayerRacePosition();
}

float PhysicsCharacter::HorizontalOf(float x) {
    if (x < -C) return 1.0f + (-x - C);
    if (x > C) return -1.0f - (x - C);
    return 1.0f - 2.0f * Mathf::Clamp01((x + C) / (2.0f * C));
}

float PhysicsCharacter::CurveOffset() const {
    return characterMovement->CurveOffset();
}

void PhysicsCharacter::FixedUpdate() {
    // Looked up once: each look-up through the handle reads its liveness cell.
    Movement* const mover = characterMovement.Get();
    // The handle can go empty when the movement is gone; the step then does nothing, timers
    // included.
    if (!body || !mover) return;
    // Set when enabled, and a step runs only on an enabled body.
    const GameSettings& settings = *this->settings;
    const float dt = engine::Time::FixedDeltaTime();
    currentBumpInputDisableTime += dt;
    currentIronTubeHitTime += dt;
    const Vector2 velocity = body->velocity();
    float vx = velocity.x;
    const float vy = velocity.y;

    // An iron tube runs at its own multiplier and is not slowed by iron hits. Other racers follow
    // the hit curve, read from 0 at the hit to 1 after ironTubeSpeedResetTime.
    const float ironFactor = isIronTube
                                 ? ironTubeSpeedMultiplier
                                 : ironTubeHitCurve.Evaluate(currentIronTubeHitTime / ironTubeSpeedResetTime);
    const Slide* slide = mover->CurrentSlide();
    // False from the last section on: with 10 nodes, indices up to 7 pass. Without a further node
    // the bend counts as zero and the curve forces are skipped.
    const bool hasNextNode = slide && mover->CurrentNodeIndex() < slide->NodeCount() - 2;
    const float c = hasNextNode ? mover->CurveOffset() : 0.0f;
    // Sideways speed decays by a share of dt / InputSlideAmount each step, so a larger amount lets
    // the racer slide longer after input. The clamp stops a long step from reversing the
    // direction.
    vx *= 1.0f - Mathf::Clamp01(dt / settings.InputSlideAmount);

    float s = maxSpeed * speedMultiplier * upgradeSpeedMultiplier * ironFactor;
    if (!isOverEdge && hasNextNode) {
        // The speed loss uses the square of the bend, so left and right bends brake alike, while
        // the sideways push below keeps the sign. The floor of 50 keeps a sharp bend from stopping
        // the racer.
        s -= c * c * settings.CentrifugalForceVertical * 1000.0f;
        vx -= c * settings.CentrifugalForceHorizontal;
        s = Mathf::Max(s, 50.0f);
    }
    targetSpeed = s;

    // Nothing below moves the body's transform before the movement is handed its place.
    const Vector3 at = cachedTransform->position();
    const float x = at.x;
    const float h = HorizontalOf(x);
    // Gravity is the throttle, fading out as the downhill speed -vy nears the target s. With s =
    // 60 and vy = -45 the scale is a quarter of the full acceleration; with vy = -90 it is minus
    // half of AccelerationMultiplier, which brakes. The check on s guards the divisions, and at
    // zero or below the last scale stays.
    if (s > 0.0f) {
        if (s > -vy)
            body->SetGravityScale(settings.AccelerationMultiplier * accelerationMultiplier *
                                  (1.0f - Mathf::Clamp01(-vy / s)));
        else
            body->SetGravityScale(-settings.AccelerationMultiplier * Mathf::Clamp01((vy + s) / -s));
    }

    // Exactly on the rim is still on the slide.
    if (Mathf::Abs(x) <= C) {
        isOverEdge = false;
    } else if (!isRampJumping) {
        // Zero on the first step past the rim, then the time spent there; Move uses it to fade
        // steering out. A racer in a ramp jump skips this branch and is not pulled back until it
        // lands.
        currentEdgeInputDisableTime = isOverEdge ? currentEdgeInputDisableTime + dt : 0.0f;
        isOverEdge = true;
        // Pulls back toward the slide in proportion to the overshoot: 0.4 units out with a reset
        // speed of 5 changes vx by 2 per step.
        vx -= Mathf::Sign(x) * (Mathf::Abs(x) - C) * overEdgeResetSpeed;
    }
    // Has to precede ApplyBoosts, whose impulses add to the velocity; writing vy afterwards would
    // wipe them out.
    body->SetVelocity(Vector2(vx, vy));

    float boost = 1.0f;
    if (!speedBoosts.empty()) ApplyBoosts(settings, dt, boost);
    totalSpeedBoost = boost;

    float jumpOffset = 0.0f, tilt = 0.0f;
    bool onRamp = false;
    if (onRampCollider || isRampJumping) RampHeight(settings, dt, jumpOffset, tilt, onRamp);

    const engine::Quaternion turn = cachedTransform->rotation();
    // Turns the body back toward upright: the torque opposes the z part of its rotation and
    // vanishes when that is zero.
    body->AddTorque(-turn.z * settings.RotationNormalizationMultiplier);

    const Vector3 bodyUp = turn.Up();
    // Distance is -y, and the sideways speed is negated to match the horizontal coordinate, which
    // runs opposite to x.
    mover->Move(MovementData(-at.y, h, Vector2(bodyUp.x, bodyUp.y), jumpOffset, tilt, -vx, onRamp, 0.0f,
                             boost, 0.0f));
}

// Adds each running boost's current strength to totalBoost, which the caller starts at 1. Time
// runs from 0 to 1 over SpeedBoosterDuration, for ramp boosts too: with a duration of 2 and a step
// of 0.02, it grows by 0.01 a step.
void PhysicsCharacter::ApplyBoosts(const GameSettings& settings, float dt, float& totalBoost) {
    const float duration = settings.SpeedBoosterDuration;
    // Spent boosts leave in the same pass, in order.
    auto kept = speedBoosts.begin();
    for (SpeedBoostData& boost : speedBoosts) {
        const float a = boost.curve->Evaluate(boost.time) * boost.magnitude;
        totalBoost += a;
        // Scaling by mass cancels the division inside the impulse, so a heavy iron tube gains the
        // same speed as a light racer. Negative y is downhill.
        body->AddForce(Vector2(0.0f, -a * body->mass()), engine::ForceMode2D::Impulse);
        boost.time += dt / duration;
        // Survivors are copied toward the front; the write place never passes the one being read,
        // so no unread boost is overwritten.
        if (!(boost.time >= 1.0f)) *kept++ = boost;
    }
    speedBoosts.erase(kept, speedBoosts.end());
}

void PhysicsCharacter::RampHeight(const GameSettings& settings, float dt, float& jumpOffset, float& tilt,
                                  bool& onRamp) {
    // The handle lies outside the step's lines: it is read only while one is set.
    if (engine::BoxCollider2D* ramp = onRampCollider ? currentRampCollider.Get() : nullptr) {
        const engine::Bounds bounds = ramp->bounds();
        const float top = bounds.center.y + bounds.extents.y;
        const float bottom = top - 2.0f * bounds.extents.y;
        // Progress along the ramp, 0 at its upper edge and 1 at its lower one. For a ramp from y =
        // -100 down to -110, a body at -105 gives 0.5 and a lift of 1.2; the lift runs from -0.2
        // to 2.6.
        const float p = Mathf::Clamp01((top - cachedTransform->position().y) / (top - bottom));
        jumpOffset = p * 2.8f - 0.2f;
        tilt = 40.0f;
        onRamp = true;
        return;
    }
    if (!isRampJumping) return;
    // In the air the lift comes from the curve over a time that reaches 1 after
    // WaterRampJumpLength, and the tilt follows the lift. At the end the normal layer returns,
    // undoing the change made in OnTriggerExit2D.
    currentRampJumpTime += dt / settings.WaterRampJumpLength;
    jumpOffset = rampJumoCurve.Evaluate(currentRampJumpTime) * 2.6f * settings.WaterRampJumpHeight;
    tilt = jumpOffset * 7.0f;
    if (currentRampJumpTime >= 1.0f) {
        gameObject()->layer = normalLayer;
        isRampJumping = false;
        if (IsPlayer()) Play(SoundType::Landing);
    }
}

void PhysicsCharacter::Update() {
    if (!IsPlayer()) return;
    RaceStandings* characters = RaceStandings::Instance();
    if (!characters) return;
    const int position = characters->GetPlayerRacePosition();
    // A smaller number is a better place. Gaining several places within one frame earns a single
    // award, and a place lost and won back earns again, since the stored position follows every
    // change.
    if (position < previousRacePosition)
        Award(isRampJumping ? PointType::JumpOverOpponent : PointType::PassOpponent,
              isRampJumping ? TrophyType::JumpOverOpponent : TrophyType::PassOpponent);
    previousRacePosition = position;
}

// The tally counts for any racer, while Award has an effect only for the player. The boost keeps a
// pointer to this object's curve, so it must not outlive the racer.
void PhysicsCharacter::SetSpeedBoost() {
    ++taken.boosters;
    speedBoosts.emplace_back(0.0f, RaceSettings::Current().SpeedBoosterMultiplier * boostMultiplier,
                             &speedBoostCurve);
    Award(PointType::SpeedBooster, TrophyType::SpeedBooster);
}

// Steers by setting the sideways velocity outright. The input is clamped to MaxInputDelta and
// reversed: with a limit of 2, a delta of 5 gives -40. Tiny input leaves the velocity alone, so
// the decay in FixedUpdate takes over.
void PhysicsCharacter::Move(float delta) {
    if (!characterMovement || !characterMovement->enabled() || Mathf::Abs(delta) < 0.01f || isRampJumping)
        return;
    const GameSettings& settings = RaceSettings::Current();
    const float m = Mathf::Abs(settings.MaxInputDelta);
    const Vector2 velocity = body->velocity();
    float wanted = -Mathf::Clamp(delta, -m, m) * 20.0f;
    if (currentBumpInputDisableTime < bumpInputDisableTime) {
        // During the lock after a bump, the player regains control gradually: half a second into a
        // lock of 2, a quarter of the wanted speed is blended in. Other racers keep the velocity
        // of the bump until the lock ends.
        if (IsPlayer())
            wanted = Mathf::Lerp(velocity.x, wanted, currentBumpInputDisableTime / bumpInputDisableTime);
        else
            wanted = velocity.x;
    }
    // Steering fades out over the first second beyond the rim; after that only the pull in
    // FixedUpdate changes the course.
    if (isOverEdge) wanted = Mathf::Lerp(wanted, velocity.x, Mathf::Clamp01(currentEdgeInputDisableTime));
    body->SetVelocity(Vector2(wanted, velocity.y));
    body->AddTorque(settings.InputRotationMultiplier * delta * body->mass() * 0.5f);
}

void PhysicsCharacter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    PhysicsController* physics = PhysicsController::Instance();
    if (!physics || !collision.rigidbody) return;
    // Logs the look-up error for anything that is not a registered racer body.
    PhysicsCharacter* other = physics->GetPhysicsCharacter(collision.rigidbody->gameObject());
    if (other) Bump(collision, *other);
}

// Pushes only this body, never the other one. An iron tube takes no push, lock or slow-down, but
// still gets the particles, sounds and rear-hit handling below.
void PhysicsCharacter::Bump(const engine::Collision2D& collision, PhysicsCharacter& other) {
    const GameSettings& settings = RaceSettings::Current();
    const float m = other.body->mass();
    const Vector2 r = collision.relativeVelocity;
    const Vector2 n = r.Normalized();
    if (!isIronTube) {
        const float e = m > 1.0f ? m * settings.IronTubeBumpMultiplier : Mathf::Abs(n.x);
        // The lock grows with the other's mass and with how sideways the hit is: a pure side hit
        // by a body of mass 1 locks for 2 seconds, one with n.x = 0.5 for 1. An iron tube locks
        // for at least 10.
        bumpInputDisableTime = m * 2.0f * Mathf::Max(Mathf::Abs(n.x), Mathf::Epsilon);
        float fx = settings.HorizontalBumbMultiplier * Mathf::Sign(r.x) * e *
                   Mathf::Clamp(Mathf::Abs(r.x), settings.MinHorizontalBumbMagnitude * 10.0f,
                                settings.MaxHorizontalBumbMagnitude * 10.0f);
        if (m > 1.0f) {
            fx = Mathf::Sign(fx) * Mathf::Max(Mathf::Abs(fx), settings.IronTubeMinBumbAmount * 1000.0f);
            bumpInputDisableTime = Mathf::Max(bumpInputDisableTime, 10.0f);
        }
        const float fy = settings.BumpSpeedMultiplier * Mathf::Sign(r.y) * Mathf::Abs(n.y) *
                         Mathf::Max(Mathf::Abs(r.y), settings.MinBumbMagnitude * 10.0f) * 10.0f;
        body->AddTorque(m * n.x * settings.BumbTorqueMultiplier);
        body->AddForce(Vector2(fx, fy));
        currentBumpInputDisableTime = 0.0f;
        // Restarts the slow-down curve that FixedUpdate reads for a racer struck by an iron tube.
        if (m > 1.0f) currentIronTubeHitTime = 0.0f;
    }
    const bool isPlayer = IsPlayer();
    if (!isPlayerFinished) ShowHitParticles(other);
    if (!isPlayerFinished && isPlayer) {
        Play(SoundType::Collision);
        Play(SoundType::Grunt);
    }
    // The relative velocity is the other's minus this body's: a racer struck from behind
    // sees it pointing down the slide (negative y). Side and front contacts end here.
    if (n.y > -0.2f) {
        if (!isPlayerFinished && isPlayer) Vibrate(engine::HapticKind::LightImpact);
        return;
    }
    RaceFlow* game = RaceFlow::Instance();
    if (!isPlayer && other.IsPlayer()) {
        // The player struck this opponent from behind: the points are the player's.
        other.Award(PointType::BackBump, TrophyType::BackBump);
        characterMovement->ShowBackBumpEffect();
        Vibrate(engine::HapticKind::MediumImpact);
        // This count is kept on the struck opponent, not on the player, whereas
        // playerBumpedByOpponentsAmount_ grows on the player's own object.
        ++opponentsBumpedByPlayerAmount_;
        if (game) game->UpdateOpponentBumped();
    } else if (isPlayer && !other.IsPlayer()) {
        Vibrate(engine::HapticKind::MediumImpact);
        ++playerBumpedByOpponentsAmount_;
        if (game) game->UpdatePlayerBumped();
    }
}

engine::Vector3 PhysicsCharacter::HitParticlesPosition(const engine::Vector3& own,
                                                       const engine::Vector3& other,
                                                       const engine::Vector3& up) {
    // Where the two tubes meet. Mirroring the own position away from the other racer
    // (2 own - other) would put the burst on the far side of the tube, away from the hit.
    return (own + other) * 0.5f + up * 1.6f;
}

void PhysicsCharacter::ShowHitParticles(const PhysicsCharacter& other) const {
    RaceEffects* effects = RaceEffects::Instance();
    if (!effects || !characterMovement || !other.characterMovement) return;
    const Movement& own = *characterMovement;
    engine::Transform* tube = own.Tube();
    effects->InstantiateHitParticles(
        HitParticlesPosition(own.WorldPosition(), other.characterMovement->WorldPosition(), own.Up()),
        tube ? tube->rotation() : own.CachedTransform().rotation());
}

// Entering a ramp ends a jump still in progress; leaving this ramp starts a new one from zero.
// Sideways speed is dropped, so the racer goes straight down the ramp, and the forward speed
// stays.
void PhysicsCharacter::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->tag != "WaterRamp") return;
    ++taken.ramps;
    isRampJumping = false;
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(other)) {
        currentRampCollider = box;
        onRampCollider = true;
    }
    speedBoosts.emplace_back(0.0f, RaceSettings::Current().WaterRampSpeedBoost, &rampSpeedBoostCurve);
    body->SetVelocity(Vector2(0.0f, body->velocity().y));
    if (IsPlayer()) {
        if (CameraController* camera = CameraController::Instance()) camera->ActivateSpeedBoosterEffect(0.9f);
        Play(SoundType::WaterRamp);
        Vibrate(engine::HapticKind::HeavyImpact);
    }
}

void PhysicsCharacter::OnTriggerExit2D(engine::Collider2D* other) {
    // Only the ramp entered last starts a jump. If ramps overlap, leaving the earlier one is
    // ignored.
    if (!currentRampCollider || currentRampCollider.Get() != other) return;
    gameObject()->layer = jumpLayer;
    isRampJumping = true;
    currentRampJumpTime = 0.0f;
    currentRampCollider.Reset();
    onRampCollider = false;
    Award(PointType::WaterRamp, TrophyType::WaterRamp);
}

void PhysicsCharacter::Award(PointType pointType, TrophyType trophyType) {
    RaisePointEvent(pointType);
    RaiseTaskEvent(trophyType);
}

namespace {

// The points controller takes these once its points feature is in; until then they are only counted here.
template <class Score>
void ForwardPoints(Score* score, PointType pointType) {
    // The check works only because this is a template: the call is dropped at compile time when
    // Score has no such member, whereas in a plain function it would be a compile error.
    if constexpr (requires { score->AddRacePoints(pointType); }) score->AddRacePoints(pointType);
}

template <class Score>
void ForwardTrophies(Score* score, TrophyType trophyType) {
    if constexpr (requires { score->AddRaceTrophies(trophyType); }) score->AddRaceTrophies(trophyType);
}

}  // namespace

// Counts before looking for the score object, so AwardedPoints stays right even when none exists.
// The enum value is the array index and must stay below the array's size of 5.
void PhysicsCharacter::RaisePointEvent(PointType pointType) {
    if (!IsPlayer()) return;
    ++awardedPoints[static_cast<int>(pointType)];
    if (RaceScore* score = RaceScore::Instance())
        ForwardPoints(score, pointType);
    else
        engine::Log::Warning("No ScoreController.Instance found when adding points from PhysicsCharacter");
}

// Works like RaisePointEvent, with trophy values that must stay below 10, the size of
// awardedTrophies.
void PhysicsCharacter::RaiseTaskEvent(TrophyType trophyType) {
    if (!IsPlayer()) return;
    ++awardedTrophies[static_cast<int>(trophyType)];
    if (RaceScore* score = RaceScore::Instance())
        ForwardTrophies(score, trophyType);
    else
        engine::Log::Warning("No ScoreController.Instance found when adding points from PhysicsCharacter");
}
