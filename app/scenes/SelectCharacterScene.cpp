#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "race/actors/CharacterSelect.h"

void SceneCatalog::BuildSelectCharacter() {
    engine::GameObject::Create("CharacterSelect")->AddComponent<CharacterSelect>();
}
