/*
 * Checks the static preferences interface, which keeps values in memory until a folder is opened
 * and in that folder's store afterwards. Its state is shared by the whole process, so the fixture
 * resets it around each test. What reached the disk is checked through a separate PreferenceStore
 * on the same folder.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetPrefs(); }
    void TearDown() override { ResetPrefs(); }

    // Closing comes first so that the deletion clears the in-memory values and leaves an opened
    // folder's saved ones alone.
    static void ResetPrefs() {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(PlayerPrefsTest, WithoutOpenUsesAnInMemoryStore) {
    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    PlayerPrefs::DeleteKey("level");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, OpenedValuesSurviveCloseAndReopen) {
    TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    ASSERT_NE(PlayerPrefs::Store(), nullptr);
    EXPECT_EQ(PlayerPrefs::Store()->FilePath(), folder / "prefs.json");
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("name", "Grace");
    // There is no Save before this: closing must write the values itself.
    PlayerPrefs::Close();

    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
    // After closing, lookups go to the in-memory values, which never received this key.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("level"), 7);

    PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Grace");
}

TEST_F(PlayerPrefsTest, ReopeningElsewhereSavesTheFirstStore) {
    TempFolder first;
    TempFolder second;
    PlayerPrefs::Open(first.Path());
    PlayerPrefs::SetInt("a", 1);
    // Opening another folder without closing must save the first store, and its values must not
    // carry over.
    PlayerPrefs::Open(second.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PreferenceStore(first.Path()).GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, RequestedFlushIsWrittenByTheFrameLoop) {
    TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::SetInt("coins", 99);
    PlayerPrefs::RequestFlush();
    // With no failed save before it, a requested flush is written at once, even at time 0.
    EXPECT_TRUE(PlayerPrefs::FlushIfNeeded(0.0));
    EXPECT_FALSE(PlayerPrefs::Store()->IsDirty());
    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("coins"), 99);
}

}  // namespace
}  // namespace engine
