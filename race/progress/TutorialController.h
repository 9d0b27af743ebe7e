#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"
#include "race/actors/RaceTutorial.h"

class ViewBehaviour;
namespace engine {
class DataReader;
}

// The race mode's three small tutorials: the movement hint at the start of
// every race, the tip of the early race, and the start screen's one-time ask
// for an upgrade.
class TutorialController : public ControllerBehaviour<TutorialController>, public RaceTutorial {
  public:
    using ControllerBehaviour<TutorialController>::Instance;

    int movementTutorialFinishNodeIndex = 55;
    int tipTutorialFinishNodeIndex = 110;
    int tipTutorialRaceAmount = 3;
    int upgradeTutorialRaceRequirement = 1;
    int upgradeTutorialUpgradeIndex = 1;
    engine::Ref<ViewBehaviour> movementTutorialView;
    engine::Ref<ViewBehaviour> tipTutorialView;
    // The tip of the early race, as it is chosen; the tip view shows it.
    engine::Event<const std::string&> TipShown;
    engine::Ref<ViewBehaviour> upgradeTutorialView;
    std::string ftueTipText;
    std::string upgradeTipText;

    // The five numbers and the two tips (data/Tutorial.json).
    void LoadEditorValues(const engine::DataReader& reader);

    void Start() override;

    bool IsMovementTutorialPassed() const { return isMovementTutorialPassed_; }
    bool IsTipTutorialPassed() const { return isTipTutorialPassed_; }
    bool IsUpgradeTutorialPassed() const { return isUpgradeTutorialPassed_; }
    bool WillShowUpgradeTutorial() const { return willShowUpgradeTutorial_; }

    int MovementTutorialFinishNodeIndex() const;
    int TipTutorialFinishNodeIndex() const { return tipTutorialFinishNodeIndex; }
    int UpgradeTutorialUpgradeIndex() const { return upgradeTutorialUpgradeIndex; }

    void PlayerReachedNode(int node) override;
    void EnableUpgradeTutorial();
    void EnableMovementTutorial();
    void SetMovementTutorialPassed();
    void EnableTipTutorial();
    void SetTipTutorialPassed();
    void SetUpgradeTutorialPassed();
    bool CanShowUpgradeTutorial() const;

    void Initialize() override {
        throw NotImplementedError("TutorialController.Initialize is not implemented");
    }
    void Enable() override { throw NotImplementedError("TutorialController.Enable is not implemented"); }
    void Disable() override;

  private:
    static void Hide(ViewBehaviour* view);
    int TotalRaceAmount() const;

    bool isMovementTutorialPassed_ = false;
    bool isTipTutorialPassed_ = false;
    bool isUpgradeTutorialPassed_ = false;
    bool willShowUpgradeTutorial_ = false;
};
