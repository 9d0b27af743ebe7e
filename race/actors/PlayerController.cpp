/*
 * Runs the player's racer: its look and start place, steering, crown and marker, and the finish.
 * Each frame of a race, Update turns keys, stick or pointer into a sideways step, and each of
 * these paths ends in Push, which moves the physics body and plays the sound. Initialize places
 * and registers the racer, and Enable then starts the run. isIronTube must be set before
 * Initialize and is cleared by Enable, so it serves one run. isFinishLineReached_ ends steering
 * until the next Initialize.
 */
#include "race/actors/PlayerController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/CharacterSelect.h"
#include "race/actors/RaceTutorial.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/RaceScore.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "services/AudioController.h"
#include "services/PlayerOptions.h"

using engine::Input;
using engine::Vector3;

void PlayerController::Awake() {
    ControllerBehaviour::Awake();
    if (playerMovement)
        RequireInstance<CharacterController>().AddCharacter(playerMovement->gameObject(), playerMovement,
                                                            isRandomPlayerSkin, defaultPlayerSkinIndex);
    // Kept for the iron tube branch of Initialize; the other branch reads the save again.
    playerSkinIndex_ = SaveController::GetDefaultSkinIndex();
    if (playerCharacter) playerCharacter->SetRider(ChosenRider());
}

// The saved choice counts from 1. With four looks, a stored 0 gives the first and a stored 9 the
// fourth. The empty list is handled first, as clamping needs an upper bound of at least 1.
std::optional<RiderLook> PlayerController::ChosenRider() const {
    if (riderLooks.empty()) return std::nullopt;
    const int chosen = engine::PlayerPrefs::GetInt(CharacterSelect::SelectedCharKey, 1);
    return riderLooks[std::clamp(chosen, 1, static_cast<int>(riderLooks.size())) - 1];
}

void PlayerController::Initialize() {
    // Hides the trails and halts movement before the racer is put back at the start.
    Disable();
    Track* track = RequireInstance<TrackController>().Track();
    if (track && track->Slide() && track->Slide()->NodeCount() > 0)
        playerMovement->transform().SetPosition(track->Slide()->WorldPosition(0) + startPositionOffset);
    isPlayerOnTrack_ = false;
    isFinishLineReached_ = false;
    if (playerPositionView) playerPositionView->Disable(true);
    // The arrow finds the racer in the pack: on the start screen it would only point at the Start button.
    if (markerObject) markerObject->SetActive(false);
    RaceFlow* game = RaceFlow::Instance();
    // A flag already set, as by RestartGameWithIronTubeActive, is kept; otherwise the settings
    // decide.
    if (!isIronTube) isIronTube = game->GameSettings().IsPlayerIronTube;

    CharacterController* registry = CharacterController::Instance();
    Character* character = registry->GetCharacter(playerMovement->gameObject());
    if (isIronTube) {
        if (character) character->SetCharacterSkin(playerSkinIndex_, registry->IronTubeMaterial());
    } else if (!registry->PlayerSkins().empty()) {
        const auto& skins = registry->PlayerSkins();
        // Keeps a saved index within the list: 5 with three skins becomes 2.
        const int index =
            std::clamp(SaveController::GetDefaultSkinIndex(), 0, static_cast<int>(skins.size()) - 1);
        registry->ChangeCharacterSkin(character,
                                      skins[index].Initialize(SaveController::GetDefaultSkinTubeIndex(),
                                                              false, registry->IronTubeMaterial()),
                                      false);
    }
    PhysicsController* physics = PhysicsController::Instance();
    // Needs the final isIronTube from above. The body must be registered before its speed is set,
    // and the pointer is kept for the bump counts.
    physicsCharacter_ = physics->AddPhysicsCharacter(playerMovement, isIronTube, playerInitialNodeIndex);
    physics->SetPhysicsCharacterSpeed(playerMovement, game->GameSettings().PlayerSpeedMultiplier);
}

void PlayerController::Enable() {
    // Must run while isIronTube still holds this run's value, since it picks the trail and the
    // flag is cleared a few lines further down.
    SetTrailRendererActive(true);
    // Crown and marker take turns: the marker shows only while the crown is hidden.
    if (markerObject) markerObject->SetActive(!(crownObject && crownObject->activeInHierarchy()));
    playerMovement->SetEnabled(true);
    // Clearing both flags makes the next run an ordinary one. This run is unaffected in the
    // physics, which was given the value in Initialize.
    isIronTube = false;
    RequireInstance<RaceFlow>().MutableGameSettings().IsPlayerIronTube = false;
    // Without this, a second Enable would leave two check loops running.
    StopRoutine(positionCheckRoutine_);
    positionCheckRoutine_ = StartRoutine(PositionCheck());
}

void PlayerController::Disable() {
    SetTrailRendererActive(false);
    if (playerMovement) playerMovement->SetEnabled(false);
}

// At most one trail is on, and passing false turns both off whatever the tube.
void PlayerController::SetTrailRendererActive(bool active) {
    if (sparkAndSmokeTrailParticles) sparkAndSmokeTrailParticles->SetActive(active && isIronTube);
    if (normalTrailParticles) normalTrailParticles->SetActive(active && !isIronTube);
}

engine::Routine PlayerController::PositionCheck() {
    while (!playerMovement->IsFinishLineReached()) {
        if (crownObject) {
            const bool leads = RequireInstance<CharacterController>().GetPlayerRacePosition() == 1;
            // Acts only on a change of lead, and the marker follows the crown in reverse.
            if (crownObject->activeInHierarchy() != leads) {
                crownObject->SetActive(leads);
                if (markerObject) markerObject->SetActive(!leads);
            }
        }
        co_await engine::Seconds{positionCheckDelay};
    }
}

// Does nothing outside the Race state. Track entry and the tutorial come before the finish test,
// so the tutorial still hears of nodes passed after the finish.
void PlayerController::Update() {
    if (RequireInstance<RaceFlow>().CurrentGameState() != GameState::Race) return;
    if (audioTime_ > 0.0f) audioTime_ -= engine::Time::DeltaTime();
    const int node = playerMovement->CurrentNodeIndex();
    // Tests for at or past the entrance, since a fast racer may skip the exact node in one frame.
    // The flag makes the landing sound play once per run.
    if (!isPlayerOnTrack_ && node >= RequireInstance<TrackController>().TrackEntranceAttachIndex()) {
        isPlayerOnTrack_ = true;
        if (playerPositionView) playerPositionView->Enable(false);
        RequireInstance<AudioController>().PlaySound(SoundType::Landing, 1.0f);
    }
    RequireInstance<RaceTutorial>().PlayerReachedNode(node);
    if (isFinishLineReached_) return;
    if (!Steer()) return;
    if (playerMovement->IsNearFinishLine()) HandleFinish();
}

// Returns false and leaves x untouched when there is no camera or the screen has no width.
bool PlayerController::FingerX(const Vector3& screenPoint, float& x) const {
    engine::Camera* camera = RequireInstance<CameraController>().mainCamera;
    if (!camera) camera = engine::Camera::main();
    if (!camera || engine::Screen::width() <= 0) return false;
    // Where the finger's ray meets the plane one unit in front of the camera, in the camera's own x.
    // Worked out from the screen alone, the same for every camera pose, so moving the camera never
    // shifts a race by a rounding step.
    const float ndcX = screenPoint.x / static_cast<float>(engine::Screen::width()) * 2.0f - 1.0f;
    // On a screen 1000 wide, a finger at 750 gives 0.5; with a field of view of 90 degrees and an
    // aspect of 0.5, x becomes 0.25.
    x = ndcX * engine::Mathf::Tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * camera->aspect();
    return true;
}

// Keys and stick come first, then tap steering if chosen, then dragging. The result tells Update
// whether to go on to the finish test, not whether the racer was steered.
bool PlayerController::Steer() {
    steeredThisFrame_ = false;
    if (const float held = HeldSteering(); held != 0.0f) {
        Push(held * keySteeringDelta);
        lastInputTouchId_ = -1;  // a finger held meanwhile starts afresh once the keys let go
        return true;
    }
    if (PlayerOptions::Current().tapToSteer) return TapSteer();
    // The frame of the press only records where the drag starts and moves nothing.
    if (Input::GetMouseButtonDown(0)) {
        float x = 0.0f;
        if (FingerX(Input::mousePosition(), x)) startX_ = x;
        return true;
    }
    if (!Input::GetMouseButton(0)) {
        isTouchMove_ = false;
        // Forgetting the finger makes the next touch start with a fresh reference, even if it has
        // the same id.
        lastInputTouchId_ = -1;
        return true;
    }
    if (PointerInEdgeBand()) return false;

    // The first touch, or the mouse standing in for finger 0.
    const bool touching = Input::touchCount() > 0;
    const int fingerId = touching ? Input::GetTouch(0).fingerId : 0;
    const Vector3 fingerPoint = touching ? Vector3(Input::GetTouch(0).position) : Input::mousePosition();
    float x = 0.0f;
    if (FingerX(fingerPoint, x)) {
        float reference = startX_;
        if (fingerId != lastInputTouchId_) reference = startX_ = x;  // a new finger starts with no movement
        const GameSettings& settings = RequireInstance<RaceFlow>().GameSettings();
        const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * settings.InputResponsiveness);
        // The reference trails the finger, so a finger held still pushes less each frame. From
        // 0.10 with the finger at 0.30 and t at 0.25, this frame pushes 0.20 times the sensitivity
        // and the reference moves to 0.15, leaving 0.15 for the next. The clamp on t keeps it from
        // passing the finger.
        startX_ = reference + (x - reference) * t;
        Push((x - reference) * settings.InputSensitivity);
    }
    lastInputTouchId_ = fingerId;
    isTouchMove_ = true;
    return true;
}

// Returns -1 to 1, negative for left. Opposite keys cancel out, and the stick is then read as if
// no key were held.
float PlayerController::HeldSteering() const {
    using engine::KeyCode;
    float held = 0.0f;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) held -= 1.0f;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) held += 1.0f;
    if (held != 0.0f) return held;
    const float stick = Input::gamepadStick().x;
    const float travel = engine::Mathf::Abs(stick);
    // The second test also keeps the division below from having a zero divisor.
    if (travel <= stickDeadZone || stickDeadZone >= 1.0f) return 0.0f;
    // Rescales the travel beyond the dead zone so steering begins at 0 and not with a jump: a dead
    // zone of 0.2 and a stick at -0.6 give -0.5.
    return engine::Mathf::Sign(stick) * (travel - stickDeadZone) / (1.0f - stickDeadZone);
}

bool PlayerController::TapSteer() {
    isTouchMove_ = Input::GetMouseButton(0);
    if (!isTouchMove_) return true;
    if (PointerInEdgeBand()) return false;
    const float width = static_cast<float>(engine::Screen::width());
    const float x = Input::touchCount() > 0 ? Input::GetTouch(0).position.x : Input::mousePosition().x;
    // On a screen 900 wide, a pointer below 300 steers left, one above 600 steers right, and the
    // middle third does nothing. The full step repeats every frame while held.
    if (x < width / 3.0f) Push(-keySteeringDelta);
    if (x > width * 2.0f / 3.0f) Push(keySteeringDelta);
    return true;
}

// The strips along the top and bottom of the screen, where the race's buttons and the banner sit.
bool PlayerController::PointerInEdgeBand() {
    const float height = std::max(static_cast<float>(engine::Screen::height()), 640.0f);
    const float pointerY = Input::mousePosition().y;
    // With a height of 1000, the bands lie below 50 and above 950.
    return pointerY < 0.05f * height || pointerY > height - 0.05f * height;
}

// The move is sent on every call, while the sound waits until audioTime_ has run out.
void PlayerController::Push(float delta) {
    RequireInstance<PhysicsController>().MovePhysicsCharacterHorizontally(playerMovement, delta);
    steeredThisFrame_ = true;
    lastSteeringDelta_ = delta;
    if (audioTime_ > 0.0f) return;
    const float s = delta * audioDeltaMultiplier;
    // Small steps stay silent and do not start the delay, so the next large one can sound at once.
    if (s > audioDeltaTolerance || s < -audioDeltaTolerance) {
        RequireInstance<AudioController>().PlaySound(SoundType::Move, std::clamp(s, -1.0f, 1.0f));
        audioTime_ = audioDelay;
    }
}

// Runs once per run, because Update returns early as soon as the flag is set.
void PlayerController::HandleFinish() {
    isFinishLineReached_ = true;
    RequireInstance<RaceScore>().SetRaceOver();
    CharacterController* registry = CharacterController::Instance();
    // The order must be saved before it is read back below for the crown.
    registry->SaveCharacterOrder();
    SetTrailRendererActive(false);
    if (positionCheckRoutine_ != 0) {
        // The crown may be out of date by up to one check delay, so after the loop stops it is
        // taken away unless the saved order has the player first.
        StopRoutine(positionCheckRoutine_);
        const auto& order = registry->MovementsInSavedOrder();
        if (crownObject && (order.empty() || order.front() != playerMovement)) crownObject->SetActive(false);
    }
}

void PlayerController::RestartGameWithIronTubeActive(bool active, bool reloadScene) {
    isIronTube = active;
    if (reloadScene)
        engine::SceneManager::LoadScene(RaceFlow::MainSceneIndexOffset, engine::LoadSceneMode::Single);
    else
        RequireInstance<RaceFlow>().SetGameState(GameState::Start);
}

// Asks the movement directly, so it can turn true before Update has handled the finish and set the
// flag of similar name.
bool PlayerController::IsFinishLineReached() const {
    return playerMovement && playerMovement->IsNearFinishLine();
}

bool PlayerController::IsFinishTransitionDone() const {
    return playerMovement && playerMovement->IsFinishTransitionDone();
}

int PlayerController::GetBumpedByOthers() const {
    // Reads 0 until Initialize has registered the body.
    return physicsCharacter_ ? physicsCharacter_->playerBumpedByOpponentsAmount() : 0;
}

int PlayerController::GetBumpedInOthers() const {
    return physicsCharacter_ ? physicsCharacter_->opponentsBumpedByPlayerAmount() : 0;
}
