#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The small pieces every durable save is made of: whole writes, a folder
// flush that makes a rename stick, and the wording of an errno.
class FileIo {
  public:
    // Writes all of it, retrying short and interrupted writes; false on error (errno says why).
    static bool WriteAll(int fd, const void* data, size_t size);
    // Makes a rename inside the folder durable.
    static bool SyncFolder(const std::filesystem::path& folder);
    static std::string ErrnoMessage(int error);
    // The strict form JSON writers and .NET readers accept: no overlong forms, surrogates or values past
    // U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
