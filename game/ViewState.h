#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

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

inline constexpr engine::EnumTable kViewStateNames(std::array<std::pair<std::string_view, ViewState>, 4>{{
    {"Loading", ViewState::Loading},
    {"Start", ViewState::Start},
    {"Race", ViewState::Race},
    {"Score", ViewState::Score},
}});
// As --popup takes them.
inline constexpr engine::EnumTable kPopupViewStateNames(
    std::array<std::pair<std::string_view, PopupViewState>, 12>{{
        {"None", PopupViewState::None},
        {"Settings", PopupViewState::Settings},
        {"Skins", PopupViewState::Skins},
        {"Tasks", PopupViewState::Tasks},
        {"RateUs", PopupViewState::RateUs},
        {"Pause", PopupViewState::Pause},
        {"Debug", PopupViewState::Debug},
        {"DoublePoints", PopupViewState::DoublePoints},
        {"SkinUnlock", PopupViewState::SkinUnlock},
        {"IronTube", PopupViewState::IronTube},
        {"Exit", PopupViewState::Exit},
        {"StaticTutorial", PopupViewState::StaticTutorial},
    }});
