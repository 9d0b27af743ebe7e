#pragma once

#include "park/sim/PlayerData.h"

// Brings a record of an earlier save layout up to date, once: the player's
// level moves into the first location, and the per-ornament fields into the
// ornament map. Running it again changes nothing.
class SaveMigration {
  public:
    static void UpgradeEarlierLayout(PlayerData& data);

  private:
    static void UpgradePlayerLevel(PlayerData& data);
    static void UpgradeOrnaments(LocationData& location);
};
