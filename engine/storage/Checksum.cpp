#include "engine/storage/Checksum.h"

#include <zlib.h>

#include <cstdio>

namespace engine {

uint32_t Checksum::Of(std::string_view bytes) {
    // Saves are capped far below the 4 GiB zlib takes in one call.
    return static_cast<uint32_t>(
        crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string Checksum::Hex(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace engine
