/*
 * Reads and changes game settings by position for the debug panel. Initialize settles the debug
 * mode, builds the rows and matches the overlay to ShowFPS, while Update watches for the gesture
 * that opens the popup. SettingRows and ChangeGameSetting expand the same field list, so a row's
 * index picks the same setting in both.
 */
#include "shell/DebugController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "race/progress/FormatUtility.h"
#include "shell/DebugOverlayView.h"
#include "shell/DebugSwitch.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

namespace {

std::string Shown(bool value) {
    return value ? "True" : "False";
}
std::string Shown(int value) {
    return std::to_string(value);
}
std::string Shown(float value) {
    return FormatUtility::DoubleDecimalValue(value);
}

// A step in either direction flips a bool, so the step value is ignored.
std::string Change(bool& field, int) {
    field = !field;
    return Shown(field);
}

std::string Change(int& field, int value) {
    // A step past a limit is dropped, not clamped: at 100, +1 gives 101 and the field stays 100.
    const int candidate = field + value * DebugController::changeInt;
    if (candidate >= DebugController::minValue && candidate <= DebugController::maxValue) field = candidate;
    return Shown(field);
}

std::string Change(float& field, int value) {
    // Steps are 0.05, so 0.02 stepped down would be -0.03 and the field keeps 0.02.
    const float candidate = field + value * DebugController::changeFloat;
    if (candidate >= DebugController::minValue && candidate <= DebugController::maxValue) field = candidate;
    return Shown(field);
}

// Chosen for field types without an overload above; the setting stays unchanged and the returned
// text is empty.
template <class T>
std::string Change(T&, int) {
    engine::Log::Error("Non-supported field type!");
    return "";
}

}  // namespace

bool DebugController::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DebugController::Initialize() {
    // Once true, the mode stays on for this object even if forceDebugMode is cleared later.
    if (!isDebugMode) isDebugMode = forceDebugMode || IsDebugBuild();
    // GameController calls Initialize on each entry to the start state, so existing rows must not
    // be built again.
    if (isDebugMode && debugSwitches.empty()) MakeRows();
    if (!debugOverlayView) return;
    const GameController* game = GameController::Instance();
    // The overlay follows its setting in every build; only the panel needs the debug mode.
    const bool show = game && game->GameSettings().ShowFPS;
    if (show) {
        debugOverlayView->Enable(false);
    } else if (debugOverlayView->IsActive()) {
        debugOverlayView->Disable(false);
    }
}

void DebugController::MakeRows() {
    if (!debugSwitchGroup || !debugSwitchTemplate) return;
    const auto rows = SettingRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (DebugSwitch* row = debugSwitchTemplate(debugSwitchGroup, i)) {
            row->Initialize(i, rows[i].first, rows[i].second);
            debugSwitches.push_back(row);
        }
}

void DebugController::Update() {
    if (!isDebugMode || !ThreeFingersHeld()) return;
    ViewController* views = ViewController::Instance();
    // Requiring that no popup is open keeps a gesture held over several frames from asking for the
    // panel again.
    if (views && views->CurrentViewState() == ViewState::Start &&
        views->CurrentPopupViewState() == PopupViewState::None)
        views->ShowPopupView(PopupViewState::Debug);
}

bool DebugController::ThreeFingersHeld() const {
    if (engine::Input::touchCount() != 3) return false;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Stationary) return false;
    return true;
}

std::string DebugController::ChangeGameSetting(int index, int value) {
    GameController* game = GameController::Instance();
    if (!game) return "";
    ::GameSettings& settings = game->MutableGameSettings();
    // Each expanded field compares position with index and then advances it, so index 2 changes
    // the third field. An index outside the list changes nothing and returns an empty string.
    int position = 0;
    std::string result;
#define SPLASHWAY_CHANGE_FIELD(type, name, reader) \
    if (position++ == index) result = Change(settings.name, value);
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_CHANGE_FIELD)
#undef SPLASHWAY_CHANGE_FIELD
    return result;
}

std::vector<std::pair<std::string, std::string>> DebugController::SettingRows() {
    const GameController* game = GameController::Instance();
    // Without a controller the rows show default-constructed settings.
    const ::GameSettings settings = game ? game->GameSettings() : ::GameSettings{};
    std::vector<std::pair<std::string, std::string>> rows;
#define SPLASHWAY_ROW(type, name, reader) rows.emplace_back(#name, Shown(settings.name));
    SPLASHWAY_GAME_SETTINGS_FIELDS(SPLASHWAY_ROW)
#undef SPLASHWAY_ROW
    return rows;
}
