#pragma once

// The park's progress record. The park economy fills in the rest.
struct PlayerData {
    bool sfxOn = true;
    bool vibrationOn = true;
};
