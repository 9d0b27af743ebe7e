/*
 * Checks how the data folder is chosen, created and remembered. Resolving runs under environment
 * variables that a scope guard sets and puts back, so one case does not affect the next. Folder
 * creation works inside a temporary folder.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;

// Sets or unsets an environment variable for the scope.
class ScopedEnvironment {
  public:
    // The old value is copied into a string before anything is set, because setenv and unsetenv
    // may invalidate the pointer getenv returned. Passing no value removes the variable.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    // Stays unset if the variable did not exist, which tells the destructor to remove it again.
    std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolveTakesTheFirstSourceGiven) {
    using std::nullopt;
    struct Case {
        std::optional<std::string> override, dataDir, xdg, home;
        std::filesystem::path expected;
    };
    // The columns run in order of precedence. The first two folders are used as they are, while
    // the last two get a subfolder appended. A relative XDG path is skipped in favour of HOME, but
    // a relative override is taken from the current folder.
    const std::vector<Case> cases = {
        {"/o", "/e", "/x", "/h", "/o"},
        {nullopt, "/e", "/x", "/h", "/e"},
        {"", "/e", "/x", "/h", "/e"},
        {nullopt, nullopt, "/x", "/h", "/x/splashway"},
        {nullopt, "", "/x", "/h", "/x/splashway"},
        {nullopt, nullopt, nullopt, "/h", "/h/.local/share/splashway"},
        {nullopt, nullopt, "relative/xdg", "/h", "/h/.local/share/splashway"},
        {"relative/dir", "/e", "/x", "/h", std::filesystem::current_path() / "relative/dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnvironment dataDir("SPLASHWAY_DATA_DIR", c.dataDir);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.override), c.expected);
    }
}

TEST(DataFolderTest, ResolveWithoutHomeUsesTheAccountsHomeFolder) {
    ScopedEnvironment dataDir("SPLASHWAY_DATA_DIR", std::nullopt);
    ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    const passwd* account = getpwuid(getuid());
    // With no home folder in the account entry either, nothing is left to fall back on and Resolve
    // must throw.
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0') {
        EXPECT_THROW(DataFolder::Resolve(std::nullopt), std::runtime_error);
        return;
    }
    EXPECT_EQ(DataFolder::Resolve(std::nullopt),
              std::filesystem::path(account->pw_dir) / ".local/share/splashway");
}

TEST(DataFolderTest, EnsureExistsCreatesNestedFoldersAndIsRepeatable) {
    TempFolder folder;
    const auto nested = folder / "a/b/c";
    DataFolder::EnsureExists(nested);
    DataFolder::EnsureExists(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(DataFolderTest, EnsureExistsNamesAFolderItCannotCreate) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "file", "x");
    // The first path is already a regular file; the second would need that file to be a folder.
    for (const auto& impossible : {folder / "file", folder / "file/below"}) {
        try {
            DataFolder::EnsureExists(impossible);
            ADD_FAILURE() << "no error for " << impossible;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(impossible.string()), std::string::npos) << e.what();
        }
    }
}

TEST(DataFolderTest, PersistentDataPathKeepsTheChosenFolder) {
    const auto previous = DataFolder::PersistentDataPath();
    DataFolder::SetPersistentDataPath("/chosen/at/start");
    EXPECT_EQ(DataFolder::PersistentDataPath(), "/chosen/at/start");
    // The path is shared by the whole process, so later tests must find the earlier one again.
    DataFolder::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace engine
