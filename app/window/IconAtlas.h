#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The interface's pictures, drawn by code: coins, the upgrade symbols, a
// lock, and the soft disc that rounds the corners of panels and buttons.
class IconAtlas {
  public:
    // RGBA pixels of a square picture, first row at the top; empty for a name it does not draw.
    static std::vector<uint8_t> Render(const std::string& name, int size);
    static bool Has(const std::string& name);
};
