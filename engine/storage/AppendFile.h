#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file that grows a whole line at a time (a report table, an input recording), through FileLayer.
// Each Append goes out in one write, so a kill leaves whole lines; Sync makes every line so far
// survive a power cut too. The first failure is kept (and nothing more is written): the owner says
// so when it finishes, instead of reporting a run whose file is incomplete as a success.
class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Starts the file empty; false (see Error) when it cannot be created.
    bool Open(const std::filesystem::path& path);
    // Whole lines only, each ending in a newline.
    void Append(std::string_view lines);
    // Flushes the lines to disk, and the file's name into its folder the first time.
    bool Sync();
    bool IsOpen() const { return fd_ >= 0; }
    // What went wrong first, naming the file; empty while all is well.
    const std::string& Error() const { return error_; }

  private:
    void Fail(const std::string& step, int error);

    std::filesystem::path path_;
    int fd_ = -1;
    bool folderSynced_ = false;
    std::string error_;
};

}  // namespace engine
