#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// CRC-32 (the zlib one) of saved bytes, so a save that changed on the disk is
// told from one that did not.
class Checksum {
  public:
    static uint32_t Of(std::string_view bytes);
    // Eight lower-case hex digits.
    static std::string Hex(uint32_t value);
};

}  // namespace engine
