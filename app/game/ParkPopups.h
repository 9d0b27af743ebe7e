#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

// The park's panels and pop-ups that --popup opens on the first park frame, for screenshots.
enum class ParkPopup {
    Castle,
    Decorations,
    Parks,
    LevelUp,
    OfflineEarnings,
    DroneReward,
    RoundBooster,
    NewSlide,
    ParkSettings,
    ParkRate
};

inline constexpr engine::EnumTable kParkPopupNames(std::array<std::pair<std::string_view, ParkPopup>, 10>{{
    {"Castle", ParkPopup::Castle},
    {"Decorations", ParkPopup::Decorations},
    {"Parks", ParkPopup::Parks},
    {"LevelUp", ParkPopup::LevelUp},
    {"OfflineEarnings", ParkPopup::OfflineEarnings},
    {"DroneReward", ParkPopup::DroneReward},
    {"RoundBooster", ParkPopup::RoundBooster},
    {"NewSlide", ParkPopup::NewSlide},
    {"ParkSettings", ParkPopup::ParkSettings},
    {"ParkRate", ParkPopup::ParkRate},
}});

// Opens one of them as the player would meet it: through the event that opens it, or the step that
// shows it when its reward is due.
class ParkPopups {
  public:
    // Called once a frame: true on the frame it opened the popup, once the park scene has run a frame
    // (so that every park component has started).
    static bool Open(ParkPopup popup, int& framesInPark);
};
