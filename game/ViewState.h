#pragma once

#include <string_view>

// The race's main screens, one shown at a time.
enum class ViewState { Loading = 0, Start = 1, Race = 2, Score = 3 };

// The race's popups over the main screen; one popup state is current at a time.
enum class PopupViewState {
    None = -1,
    Settings = 0,
    Skins = 1,
    Tasks = 2,
    RateUs = 3,
    Pause = 4,
    Debug = 5,
    DoublePoints = 6,
    SkinUnlock = 7,
    IronTube = 8,
    Exit = 9,
    StaticTutorial = 10
};

std::string_view ViewStateName(ViewState state);
std::string_view PopupViewStateName(PopupViewState state);
