/*
 * Adds frame time multiplied by `offset` to a running y offset and passes it to the material.
 */
#include "race/track/TextureRoller.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void TextureRoller::Update() {
    currentOffset.y += engine::Time::DeltaTime() * offset;
    if (!material) {
        engine::Log::Error("TextureRoller: no material was supplied!");
        return;
    }
    material->SetTextureOffset(currentOffset);
}
