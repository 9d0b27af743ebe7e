#pragma once

#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/ProvidedInterface.h"
#include "game/SaveSettings.h"

// What the race's parts need of the race state machine. The machine itself
// (GameController) sits above them in the shell; they reach it through this.
class RaceFlow : public ProvidedInterface<RaceFlow> {
  public:
    static constexpr int MainSceneIndexOffset = 2;

    virtual GameState CurrentGameState() const = 0;
    virtual bool PlayerWonRace() const = 0;
    virtual void SetPlayerWonRace(bool won) = 0;
    virtual const ::GameSettings& GameSettings() const = 0;
    virtual ::GameSettings& MutableGameSettings() = 0;
    // The record itself is shared: the score, audio and tutorial parts update its fields.
    virtual ::SaveSettings& SaveSettings() = 0;
    virtual void SetGameState(GameState newState) = 0;
    virtual void SaveCurrentSettings() = 0;
    virtual void UpdatePlayerBumped() = 0;
    virtual void UpdateOpponentBumped() = 0;

  protected:
    ~RaceFlow() = default;
};
