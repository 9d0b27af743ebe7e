#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

// The character select scene between the start-up and the race: a carousel
// of seven characters, bought with race points, and the loading bar of the
// race scene. The choice is stored under "selectedChar"; every character
// buys, chooses and shows its lock and notices the same way.
class CharacterSelect : public engine::Component {
  public:
    static constexpr int CharacterCount = 7;
    static constexpr float NoticeSeconds = 2.0f;
    static constexpr const char* SelectedCharKey = "selectedChar";
    static std::string BoughtCharKey(int character);

    std::vector<engine::GameObject*> Characters;
    int selectedChar = 0;
    engine::GameObject* charLock2 = nullptr;
    engine::GameObject* charLock3 = nullptr;
    engine::GameObject* charLock4 = nullptr;
    engine::GameObject* charLock5 = nullptr;
    engine::GameObject* charLock6 = nullptr;
    engine::GameObject* charLock7 = nullptr;
    engine::GameObject* notEnoughPoints = nullptr;
    engine::GameObject* itemActivated = nullptr;
    int points = 0;
    engine::Text* pointsText = nullptr;
    engine::Slider* sliderloading = nullptr;
    engine::GameObject* loading = nullptr;
    // Each character's button caption and the coin beside its price, in carousel order: a character
    // already bought reads as one to ride, not as a price.
    std::vector<engine::Text*> selectCaptions;
    std::vector<engine::GameObject*> priceCoins;
    static constexpr const char* RideCaption = "Ride";

    void Start() override;
    void Update() override;

    void selectChar1(int price);
    void selectChar2(int price) { SelectCharacter(2, price); }
    void selectChar3(int price) { SelectCharacter(3, price); }
    void selectChar4(int price) { SelectCharacter(4, price); }
    void selectChar5(int price) { SelectCharacter(5, price); }
    void selectChar6(int price) { SelectCharacter(6, price); }
    void selectChar7(int price) { SelectCharacter(7, price); }
    void nextCharacter();
    void prevCharacter();
    void LoadScene();

    const engine::AsyncOperation* loadingOperation() const { return loadingOperation_.get(); }

  private:
    void SelectCharacter(int character, int price);
    engine::GameObject* CharLock(int character) const;
    void ShowPoints();
    void ShowOwned(int character);
    void ShowCarousel();
    void ShowNotice(engine::GameObject* notice);
    engine::Routine HideNoticeLater(engine::Ref<engine::GameObject> notice, int showing);

    std::shared_ptr<engine::AsyncOperation> loadingOperation_;
    std::map<const engine::GameObject*, int> noticeShowings_;
};
