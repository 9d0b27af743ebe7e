/*
 * Places the race camera behind, ahead of or beside the racer and keeps it there. Initialize turns
 * the settings and the chosen presentation into base offsets and easings, then puts the camera at
 * the start node without easing. FixedUpdate moves a stored frame, up and forward, towards the
 * path and the racer, builds the wanted pose from that frame and the offsets, and eases the camera
 * to it. Initialize leaves the camera disabled, so Enable has to follow before FixedUpdate moves
 * anything. The booster routine runs frame by frame beside this and changes the field of view
 * alone.
 */
#include "race/track/CameraController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "race/track/Movement.h"
#include "race/track/RacePlayer.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "services/PlayerOptions.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Without a RaceFlow the defaults apply; they are static so that the returned reference stays
// valid.
const GameSettings& Settings() {
    static const GameSettings none{};
    RaceFlow* game = RaceFlow::Instance();
    return game ? game->GameSettings() : none;
}

}  // namespace

bool CameraController::PresentationOf(int cinematicMode, Presentation& out) {
    // Columns follow the field order of Presentation. Mode 1 reverses forward, so its distance
    // factor of 22 puts the camera ahead on the path, looking back. Mode 2 stands 12 units to the
    // left and turns 90 degrees to the right; mode 3 mirrors it.
    static const Presentation modes[] = {
        {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {-1.0f, -1.0f, 22.0f, 0.0f, 0.0f, 20.0f},
        {1.0f, -1.0f, -1.0f, 90.0f, 12.0f, 35.0f},
        {1.0f, 1.0f, -1.0f, -90.0f, 12.0f, 35.0f},
    };
    // An unknown mode leaves out untouched, which lets Initialize keep the presentation it had.
    if (cinematicMode < 0 || cinematicMode > 3) return false;
    out = modes[cinematicMode];
    return true;
}

float CameraController::SpeedBoosterFovTarget(float defaultFov, float speedBoosterMultiplier) {
    // From a view of 60, a multiplier of 1 gives 60 * 1.4 = 84, 2 gives 168 and is cut to 135, and
    // 0.5 gives a factor of 0.7, raised to 1 so that a weak booster does not narrow the view.
    return Mathf::Min(defaultFov * Mathf::Max(speedBoosterFovMultiplier * speedBoosterMultiplier, 1.0f),
                      speedBoosterFovMax);
}

::Movement* CameraController::Player() const {
    if (playerMovement) return playerMovement.Get();
    const RacePlayer* player = RacePlayer::Instance();
    return player ? player->Movement() : nullptr;
}

Vector3 CameraController::RightOf() const {
    return Vector3::Cross(up, forward).Normalized();
}

int CameraController::PredictionNode(int playerNode) const {
    const int last = currentSlide ? currentSlide->NodeCount() - 1 : 0;
    // Near the end the look-ahead stops at the last node: with 100 nodes and an offset of 5, node
    // 97 gives 99, not 102.
    return Mathf::Min(playerNode + cameraPredictionNodeOffset, last);
}

void CameraController::Initialize() {
    Disable();
    TrackController* tracks = TrackController::Instance();
    currentSlide = tracks && tracks->Track() ? tracks->Track()->Slide() : nullptr;

    const GameSettings& s = Settings();
    if (!PresentationOf(s.CinematicMode, presentation))
        engine::Log::Warning("CameraController: unknown CinematicMode " + std::to_string(s.CinematicMode) +
                             ", presentation unchanged");
    if (mainCamera) mainCamera->fieldOfView = s.CameraZoom;
    cameraPredictionNodeOffset = s.CameraPrediction;
    // A mode's extra pitch also raises the camera by a third of its degrees: 20 in mode 1 adds
    // about 6.7 units of height.
    offsetPosition =
        Vector3(presentation.sideDistance, s.CameraElevation + presentation.additionalRotation / 3.0f,
                s.CameraDistance * presentation.distanceMultiplier);
    offsetRotation =
        Vector3(s.CameraRotation + presentation.additionalRotation, presentation.sideOffsetRotation, 0.0f);
    // The two easings work in opposite ways: this one is a smoothing time, so more is slower,
    // while rotationEasing is a rate, so more is faster.
    positionEasing = baseSmoothSpeed * s.CameraPositionEasing;
    rotationEasing = s.CameraRotationEasing;
    playerPositionOffset = playerRotationOffset = velocity = Vector3::zero;
    finishPosition.reset();

    if (!currentSlide || currentSlide->NodeCount() < 2) return;
    const RacePlayer* player = RacePlayer::Instance();
    const int last = currentSlide->NodeCount() - 1;
    // Stops one short of the last node because the direction needs node n + 1.
    const int n = Mathf::Clamp(player ? player->PlayerInitialNodeIndex() : 0, 0, last - 1);
    const Vector3 a = currentSlide->WorldPosition(n), b = currentSlide->WorldPosition(n + 1);
    up = currentSlide->WorldNormal(n);
    // The stored forward already carries the mode's sign; FixedUpdate has to take it off before
    // blending.
    forward = presentation.forwardMultiplier * (b - a).Normalized();
    if (!mainCamera) return;
    const Vector3 right = RightOf();
    engine::Transform& eye = mainCamera->transform();
    eye.SetPosition(a + up * offsetPosition.y - forward * offsetPosition.z +
                    presentation.rightMultiplier * right * offsetPosition.x);
    eye.SetRotation(Quaternion::LookRotation(forward, up) * Quaternion::Euler(offsetRotation));
}

void CameraController::LoadEditorValues(const engine::DataReader& reader) {
    playerHorizontalPositionSway = reader.Float("playerHorizontalPositionSway", 0.0f, 20.0f);
    playerHorizontalRotationSway = reader.Float("playerHorizontalRotationSway", 0.0f, 45.0f);
    playerHorizontalSmoothing = reader.Float("playerHorizontalSmoothing", 0.1f, 100.0f);
    playerElevationPositionMultiplier = reader.Float("playerElevationPositionMultiplier", 0.0f, 10.0f);
    playerElevationRotationMultiplier = reader.Float("playerElevationRotationMultiplier", 0.0f, 45.0f);
    isCameraPredictionEnabled = reader.Bool("isCameraPredictionEnabled");
    reader.WarnUnread();
}

void CameraController::FixedUpdate() {
    ::Movement* player = Player();
    if (!isCameraEnabled || !mainCamera || !player || !currentSlide || currentSlide->NodeCount() < 2) return;
    const float dt = engine::Time::FixedDeltaTime();
    const Slide& slide = *currentSlide;
    const int last = slide.NodeCount() - 1;
    const int node = Mathf::Clamp(player->CurrentNodeIndex(), 0, last);

    const int i = PredictionNode(node);
    const int j = Mathf::Min(i + 1, last);
    const Vector3 d = (slide.WorldPosition(j) - slide.WorldPosition(i)).Normalized();
    const Vector3 u = slide.WorldNormal(i);
    // The averages are not normalised again: directions 60 degrees apart give a length of 0.87,
    // which also draws the camera a little closer in bends.
    const Vector3 targetUp = isCameraPredictionEnabled ? (u + player->Up()) / 2.0f : player->Up();
    const Vector3 targetForward =
        isCameraPredictionEnabled ? (d + player->Forward()) / 2.0f : player->Forward();

    const float k = Mathf::Clamp01(dt * rotationEasing);
    up = Vector3::Lerp(up, targetUp, k);
    // Blended in the path's own direction, then turned by the mode: multiplying the blend
    // itself would flip a reversed camera (mode 1) round every physics step.
    const float fm = presentation.forwardMultiplier;
    forward = fm * Vector3::Lerp(fm * forward, targetForward, k);
    const Vector3 right = RightOf();

    Vector3 anchor = slide.WorldPosition(node);
    // A zero position counts as not set yet, and the node's own position stands in.
    if (player->PositionOnPath() != Vector3::zero) anchor = player->PositionOnPath();
    // Past the finish line the racer leaves the path for the pool; the camera goes along, or the
    // racer would glide out of the picture.
    if (!player->IsFinishLineReached())
        finishPosition.reset();
    else if (!finishPosition)
        finishPosition = player->transform().position();
    else
        anchor += player->transform().position() - *finishPosition;

    // The cap limits how far a high jump moves the camera: at 10 the default multipliers give 2
    // units of lift and 10 degrees of pitch.
    const float e = Mathf::Clamp(player->CurrentElevation(), 0.0f, 10.0f);
    const float s = Mathf::Clamp01(playerHorizontalSmoothing * dt);
    const float h = player->Horizontal();
    playerPositionOffset = Vector3::Lerp(
        playerPositionOffset,
        Vector3(h * playerHorizontalPositionSway, e * playerElevationPositionMultiplier, 0.0f), s);
    playerRotationOffset = Vector3::Lerp(
        playerRotationOffset,
        Vector3(-e * playerElevationRotationMultiplier, -h * playerHorizontalRotationSway, 0.0f), s);

    const Vector3 o = offsetPosition + playerPositionOffset;
    // In mode 1 the reversed forward makes right point to the path's left; the multiplier of -1
    // turns it back, so the sway still follows the racer's side.
    const Vector3 target = anchor + up * o.y - forward * o.z + presentation.rightMultiplier * right * o.x;
    engine::Transform& eye = mainCamera->transform();
    // velocity carries the damping state from step to step, so nothing else may write it during a
    // race.
    eye.SetPosition(Vector3::SmoothDamp(eye.position(), target, velocity, positionEasing, dt));
    const Quaternion targetRotation =
        Quaternion::LookRotation(forward, up) * Quaternion::Euler(offsetRotation + playerRotationOffset);
    eye.SetRotation(Quaternion::Slerp(eye.rotation(), targetRotation, dt * rotationEasing));
}

void CameraController::ActivateSpeedBoosterEffect(float speedBoosterMultiplier) {
    // Stopping the old routine first keeps two of them from writing the field of view in turn.
    StopRoutine(fovRoutine);
    // The widening view is the one thing a booster moves on screen beyond the race itself.
    if (PlayerOptions::Current().reducedMotion) return;
    if (isCameraEnabled && mainCamera)
        fovRoutine = StartRoutine(SpeedBoosterFovRoutine(speedBoosterMultiplier));
}

engine::Routine CameraController::SpeedBoosterFovRoutine(float speedBoosterMultiplier) {
    const float defaultFov = Settings().CameraZoom;
    const float target = SpeedBoosterFovTarget(defaultFov, speedBoosterMultiplier);
    // Starts from the present view, not the resting one, so a second booster during the effect
    // widens on without a jump back.
    float current = mainCamera->fieldOfView;
    float t = 0.0f;
    while (t < 0.99f) {
        t = Mathf::Min(t + engine::Time::DeltaTime() * speedBoosterTransitionIn, 1.0f);
        // Each frame blends from the last result with a growing t, so the view closes in faster
        // than a straight line: from 60 to 84 with t at 0.2 and then 0.4 it reads 64.8, then 72.5.
        // At a rate of 2 this lasts about half a second.
        current = Mathf::Lerp(current, target, t);
        if (mainCamera) mainCamera->fieldOfView = Mathf::Min(current, target);
        co_await engine::NextFrame{};
    }
    while (t > 0.01f) {
        t = Mathf::Max(t - engine::Time::DeltaTime() * speedBoosterTransitionOut, 0.0f);
        // The remaining excess is scaled by t again each frame, so it fades well before t, which
        // takes about a second, runs out.
        current = defaultFov + (current - defaultFov) * t;
        if (mainCamera) mainCamera->fieldOfView = Mathf::Max(current, defaultFov);
        co_await engine::NextFrame{};
    }
}
