#pragma once

#include "game/ViewState.h"

class ViewBehaviour;

// Editor rows of the screen tables: a state and the screen that serves it.
struct ViewReference {
    ::ViewState ViewState = ::ViewState::Loading;
    ViewBehaviour* View = nullptr;
};

struct PopupViewReference {
    PopupViewState ViewState = PopupViewState::None;
    ViewBehaviour* View = nullptr;
};
