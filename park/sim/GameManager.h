#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "park/sim/PlayerData.h"

// The park's owner of progress. For now it holds the park's settings record.
class GameManager : public engine::Component {
  public:
    static GameManager* Instance() { return instance_.Get(); }
    PlayerData playerData;

    // The park's record, or defaults while no park has been opened.
    static PlayerData& CurrentPlayerData() {
        static PlayerData defaults;
        return instance_ ? instance_->playerData : defaults;
    }

    void Awake() override {
        if (!instance_) instance_ = this;
    }

  private:
    static inline engine::Ref<GameManager> instance_;
};
