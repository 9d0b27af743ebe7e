#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"

void SceneCatalog::BuildTrack() {
    engine::GameObject::Create("Track");
}
