#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/DebugController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TaskController.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/UIParticleController.h"
#include "race/track/CameraController.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"
#include "services/AudioController.h"
#include "services/SessionState.h"
#include "shell/ExitAction.h"
#include "shell/GameController.h"
#include "shell/GameEventAssets.h"
#include "shell/GameStateAction.h"
#include "shell/PauseAction.h"
#include "shell/ViewController.h"

using engine::GameObject;

namespace {

template <class T>
T* AddController(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

void AddStateButton(const char* name, GameState state) {
    auto* object = GameObject::Create(name);
    object->AddComponent<engine::Button>();
    object->AddComponent<GameStateAction>()->gameState = state;
}

}  // namespace

void SceneCatalog::BuildMain() {
    auto* game = AddController<GameController>("GameController");
    game->SetEditorSettings(GameSettings::LoadFile());
    game->levelStarted = &GameEventAssets::levelStarted();
    game->sessionState = &SessionState::Load();

    AddController<TrackController>("TrackController");

    auto* audioObject = GameObject::Create("AudioController");
    auto* audio = audioObject->AddComponent<AudioController>();
    audio->musicAudioSource = GameObject::Create("Music", audioObject)->AddComponent<engine::AudioSource>();
    audio->musicAudioSource->loop = true;
    audio->soundAudioSource = GameObject::Create("Sound", audioObject)->AddComponent<engine::AudioSource>();
    audio->LoadSetups(engine::DataReader::Open("Audio.json"));

    AddController<ViewController>("ViewController");
    AddController<UIParticleController>("UIParticleController");
    AddController<PhysicsController>("PhysicsController");
    AddController<DebugController>("DebugController");
    AddController<ScoreController>("ScoreController");
    AddController<PlayerController>("PlayerController");
    AddController<OpponentController>("OpponentController");
    AddController<CameraController>("CameraController");
    AddController<TaskController>("TaskController");
    AddController<TutorialController>("TutorialController");
    AddController<UpgradeController>("UpgradeController");

    AddStateButton("StartButton", GameState::Race);
    AddStateButton("ContinueButton", GameState::Start);
    GameObject::Create("PauseAction")->AddComponent<PauseAction>();
    GameObject::Create("ExitAction")->AddComponent<ExitAction>();
}
