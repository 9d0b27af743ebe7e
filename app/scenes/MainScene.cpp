/*
 * Builds the race scene in code: controllers are created one by one, given their values from data
 * files and linked by plain pointers. The order matters, because a pointer handed on must already
 * be set and some controllers have to run before others. CreateRacer makes what player and
 * opponents have in common, and CreateOpponent adds what an opponent needs on top. The screens
 * come near the end because they take the views, both actions, the score, the upgrades and the
 * player's character.
 */
#include <string>
#include <vector>

#include "app/scenes/RaceHud.h"
#include "app/scenes/RaceMenus.h"
#include "app/scenes/RaceScreens.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Camera.h"
#include "engine/storage/DataReader.h"
#include "game/GameEventAssets.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/EffectController.h"
#include "race/actors/EffectPrefabs.h"
#include "race/actors/Opponent.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/actors/RacerPrefab.h"
#include "race/actors/RacerVisual.h"
#include "race/actors/RiderLook.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TaskController.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/OpponentPositionView.h"
#include "race/screens/PlayerPositionView.h"
#include "race/screens/UIParticleController.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"
#include "services/AudioController.h"
#include "services/SessionState.h"
#include "shell/DebugController.h"
#include "shell/ExitAction.h"
#include "shell/GameController.h"
#include "shell/PauseAction.h"
#include "shell/RateUsService.h"
#include "shell/ViewController.h"

using engine::GameObject;

namespace {

// Puts each controller on a game object of its own and returns the component, so the caller can go
// on setting it up or pass it to others.
template <class T>
T* AddController(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// A racer with its look: the registry reads the Character, the renderer the visual.
Movement* CreateRacer(const std::string& name, const char* tag, bool isPlayer) {
    Movement* movement = RacerPrefab::Create(name, tag);
    movement->gameObject()->AddComponent<Character>()->isPlayer = isPlayer;
    movement->gameObject()->AddComponent<RacerVisual>();
    movement->isBackBumpParticleEffect = true;
    return movement;
}

// Given to the OpponentController as its spawn callback, so the signature must match that pointer.
// The index names the object and picks its character; the template supplies the driving values.
Opponent* CreateOpponent(const OpponentTemplate& t, int index) {
    // Lives until the function returns, so its scope covers each component added and each field
    // set below.
    engine::ActivationBatch batch;
    Movement* movement = CreateRacer("Opponent" + std::to_string(index), "Opponent", false);
    // Rivals ride the characters the player did not choose, in turn.
    const int others = static_cast<int>(RiderLook::All().size()) - 1;
    // The guard also avoids a modulo by zero when there is only one look. Characters count from 1:
    // with four looks and 2 chosen, indexes 0, 1 and 2 get 3, 4 and 1, and index 3 starts again at
    // 3.
    if (others > 0)
        movement->GetComponent<RacerVisual>()->character =
            1 + (RiderLook::Chosen() + index % others) % static_cast<int>(RiderLook::All().size());
    // The label is made from the movement alone and can follow the opponent only once that
    // component exists, hence the two steps.
    OpponentPositionView* label = RaceHud::AddOpponentLabel(*movement);
    auto* opponent = movement->gameObject()->AddComponent<Opponent>();
    label->Follow(*opponent);
    opponent->movement = movement;
    opponent->crownObject = RacerVisual::AddCrown(movement->gameObject());
    opponent->speedTransition = t.speedTransition;
    opponent->horizontalTransition = t.horizontalTransition;
    opponent->defaultMovementSwitchMin = t.defaultMovementSwitchMin;
    opponent->defaultMovementSwitchMax = t.defaultMovementSwitchMax;
    opponent->positionCheckDelay = t.positionCheckDelay;
    return opponent;
}

}  // namespace

void SceneCatalog::BuildMain() {
    auto* game = AddController<GameController>("GameController");
    game->SetEditorSettings(GameSettings::LoadFile());
    // The addresses of the event and the session state are kept, so both objects must live as long
    // as the controller that uses them.
    game->levelStarted = &GameEventAssets::levelStarted();
    game->sessionState = &SessionState::Load();

    AddController<TrackController>("TrackController")
        ->LoadEditorValues(engine::DataReader::Open("tracks/Tracks.json"));

    auto* audioObject = GameObject::Create("AudioController");
    auto* audio = audioObject->AddComponent<AudioController>();
    // Music and sound get a source each, as children of the audio object. Only the music source is
    // set to loop and given a group here; the sound source keeps its defaults.
    audio->musicAudioSource = GameObject::Create("Music", audioObject)->AddComponent<engine::AudioSource>();
    audio->musicAudioSource->loop = true;
    audio->musicAudioSource->group = engine::AudioGroup::Music;
    audio->soundAudioSource = GameObject::Create("Sound", audioObject)->AddComponent<engine::AudioSource>();
    audio->LoadSetups(engine::DataReader::Open("Audio.json"));

    auto* views = AddController<ViewController>("ViewController");
    AddController<UIParticleController>("UIParticleController");
    AddController<PhysicsController>("PhysicsController")
        ->LoadEditorValues(engine::DataReader::Open("RacePhysics.json"));
    auto* debug = AddController<DebugController>("DebugController");
    auto* characters = AddController<CharacterController>("CharacterController");
    characters->LoadSkins(engine::DataReader::Open("Skins.json"));

    // The points controller's first frame runs before the opponents', which read its levels.
    auto* score = AddController<ScoreController>("ScoreController");
    score->LoadTables(engine::DataReader::Open("Points.json"));
    score->sessionState = &SessionState::Load();
    score->levelCompleted = &GameEventAssets::levelCompleted();
    score->levelFailed = &GameEventAssets::levelFailed();

    // The player's racer is made here directly, while opponents come from the callback. This block
    // has to follow the score controller, which the player's label takes, and precede the camera,
    // which takes the player's movement.
    auto* player = AddController<PlayerController>("PlayerController");
    player->playerMovement = CreateRacer("Player", "Player", true);
    player->playerCharacter = player->playerMovement->GetComponent<Character>();
    player->crownObject = RacerVisual::AddCrown(player->playerMovement->gameObject());
    player->markerObject = RacerVisual::AddMarker(player->playerMovement->gameObject());
    // The first trail serves as the normal one. The check is needed because front() on an empty
    // list is undefined.
    if (!player->playerMovement->trailParticleSystems.empty())
        player->normalTrailParticles = player->playerMovement->trailParticleSystems.front()->gameObject();
    player->playerPositionView = RaceHud::AddPlayerLabel(*player->playerMovement, *score);
    // The character select scene's riders, so the one bought there is the one that races.
    player->riderLooks = RiderLook::All();
    const engine::DataReader steering = engine::DataReader::Open("Controls.json").Object("steering");
    // Each read passes a lowest and a highest value with its key: the dead zone may go down to 0,
    // the key steering only to 0.01.
    player->keySteeringDelta = steering.Float("keySteeringDelta", 0.01f, 10.0f);
    player->stickDeadZone = steering.Float("stickDeadZone", 0.0f, 0.9f);

    auto* opponents = AddController<OpponentController>("OpponentController");
    opponents->LoadTemplates(engine::DataReader::Open("Opponents.json"));
    // A function is handed over rather than finished opponents, so the controller can make them
    // from the templates it has just loaded.
    opponents->spawnOpponent = &CreateOpponent;

    auto* camera = AddController<CameraController>("CameraController");
    camera->LoadEditorValues(engine::DataReader::Open("Camera.json"));
    // The camera component gets an object of its own, apart from the controller that holds it.
    camera->mainCamera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // Copies the pointer as it is now, so the player's racer must already have been created.
    camera->playerMovement = player->playerMovement;

    auto* effects = AddController<EffectController>("EffectController");
    // The three effect templates are built with the controller's own object as argument, so the
    // controller comes first and its fields are filled afterwards.
    effects->hitParticleEffect = EffectPrefabs::HitTemplate(effects->gameObject());
    effects->splashParticleEffect = EffectPrefabs::SplashTemplate(effects->gameObject());
    effects->rippleParticleEffect = EffectPrefabs::RippleTemplate(effects->gameObject());
    AddController<TaskController>("TaskController")->LoadPool(engine::DataReader::Open("Tasks.json"));
    AddController<TutorialController>("TutorialController")
        ->LoadEditorValues(engine::DataReader::Open("Tutorial.json"));
    // Kept in a variable, unlike the task and tutorial controllers, because the screens below need
    // it.
    auto* upgrades = AddController<UpgradeController>("UpgradeController");

    auto* pauseAction = GameObject::Create("PauseAction")->AddComponent<PauseAction>();
    // Before the screens: the back key closes popups here before the start screen may open the exit popup.
    auto* exitAction = GameObject::Create("ExitAction")->AddComponent<ExitAction>();
    // The start and continue buttons live on the start and score screens.
    RaceScreens::Build(*views, *exitAction, *pauseAction, *score, *upgrades, player->playerCharacter);
    // Needs the debug controller and the views from above, so it stays behind both.
    RaceMenus::BuildDebug(*debug, *views);
    GameObject::Create("RateUsService")->AddComponent<HyperCasual::RateUs::RateUsService>();
}
