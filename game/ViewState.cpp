/*
 * Maps each screen and popup state to its name, spelled as in the header's name tables; a state
 * added or renamed there must be changed here too. The returned views point at string literals, so
 * callers may keep them for as long as they like.
 */
#include "game/ViewState.h"

std::string_view ViewStateName(ViewState state) {
    switch (state) {
        case ViewState::Loading:
            return "Loading";
        case ViewState::Start:
            return "Start";
        case ViewState::Race:
            return "Race";
        case ViewState::Score:
            return "Score";
    }
    // Reached only by a value outside the enumerators, such as 4 cast to ViewState.
    return "?";
}

std::string_view PopupViewStateName(PopupViewState state) {
    switch (state) {
        case PopupViewState::None:
            return "None";
        case PopupViewState::Settings:
            return "Settings";
        case PopupViewState::Skins:
            return "Skins";
        case PopupViewState::Tasks:
            return "Tasks";
        case PopupViewState::RateUs:
            return "RateUs";
        case PopupViewState::Pause:
            return "Pause";
        case PopupViewState::Debug:
            return "Debug";
        case PopupViewState::DoublePoints:
            return "DoublePoints";
        case PopupViewState::SkinUnlock:
            return "SkinUnlock";
        case PopupViewState::IronTube:
            return "IronTube";
        case PopupViewState::Exit:
            return "Exit";
        case PopupViewState::StaticTutorial:
            return "StaticTutorial";
    }
    // The popup values run from -1 to 10, so a cast 11 ends here.
    return "?";
}
