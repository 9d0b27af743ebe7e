/*
 * Checks how the data reader refuses bad values and bad files by looking at the text of the error
 * it throws. Values come from JSON parsed in memory under a name that is only used in messages, so
 * the range checks need no file. The file tests point the assets environment variable at a
 * temporary folder before the first Open and unset it at the end. Messages are matched as
 * substrings, so a case pins just the part it spells out.
 */
#include "engine/storage/DataReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::DataError;
using engine::DataReader;

// The text must be well-formed: a parse error here comes from the JSON library and is no
// DataError, so ErrorOf would let it through.
DataReader Read(const std::string& text) {
    return DataReader::FromJson("data/Test.json", nlohmann::json::parse(text));
}

// A read that throws nothing gives "accepted", which then shows in the failure output instead of a
// message.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const DataError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(DataReader, NumbersOutsideTheirRangeNameFileKeyAndRange) {
    // 4294967296 is 2^32, one more than 32 bits hold, so a plain narrowing would turn it into 0.
    // 1e39 fits a double but not a float.
    const DataReader r = Read(R"({"zero": 0, "neg": -1.5, "huge": 1e300, "big": 4294967296,
                                  "list": [1, 2, 1e39], "ints": [1, 2.5], "text": "x"})");
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // A number out of range is quoted ("is 0 but must be"), while one of the wrong kind is not:
    // -1.5 read as Int. List indices count from zero, so 1e39 is list[2]. A fallback does not
    // excuse a bad value that is present.
    const Case cases[] = {
        {[&] { r.Float("zero", 0.1f, 100.0f); },
         "data/Test.json: key 'zero' is 0 but must be a number from 0.1 to 100"},
        {[&] { r.Int("zero", 1, 5); }, "key 'zero' is 0 but must be an integer from 1 to 5"},
        {[&] { r.Float("neg", 0.0f, 1.0f); }, "key 'neg' is -1.5 but must be a number from 0 to 1"},
        {[&] { r.Float("huge"); }, "key 'huge' is 1e+300 but must be a number from -1000000 to 1000000"},
        {[&] { r.Int("big"); },
         "key 'big' is 4294967296 but must be an integer from -2147483648 to 2147483647"},
        {[&] { r.Int("neg"); }, "key 'neg' must be an integer from -2147483648 to 2147483647"},
        {[&] { r.Floats("list"); }, "key 'list[2]' is"},
        {[&] { r.Ints("ints"); }, "key 'ints[1]' must be an integer"},
        {[&] { r.Strings("list"); }, "key 'list[0]' must be a string"},
        {[&] { r.Float("text"); }, "key 'text' must be a number"},
        {[&] { r.FloatOr("neg", 1.0f, 0.0f, 1.0f); }, "key 'neg' is -1.5"},
        {[&] { Read(R"({"name": ""})").Name("name"); }, "key 'name' must not be empty"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.read);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Bounds are inclusive: the zero refused from 0.1 upwards passes from 0. The fallback serves
    // only a key that is absent.
    EXPECT_FLOAT_EQ(r.Float("zero", 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(r.FloatOr("missing", 0.5f, 0.0f, 1.0f), 0.5f);
}

TEST(DataReader, OnlyRegularFilesAreOpened) {
    engine::storage_test::TempFolder folder;
    // A folder exists under this name, so a bare existence check would let it through.
    std::filesystem::create_directory(folder / "dir.json");
    setenv("SPLASHWAY_ASSETS", folder.Path().c_str(), 1);
    EXPECT_NE(ErrorOf([] { DataReader::Open("dir.json"); }).find("data/dir.json: file is missing"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { DataReader::Open(""); }).find("file is missing"), std::string::npos);
    // A data file that names another: a missing one, or a folder, is the naming key's fault.
    engine::storage_test::TempFolder::WriteFile(folder / "Track.json", "{}");
    const DataReader list = Read(R"({"gone": "Gone.json", "dir": "dir.json", "there": "Track.json"})");
    EXPECT_NE(ErrorOf([&] {
                  list.FileName("gone");
              }).find("data/Test.json: key 'gone' names data/Gone.json, which is missing"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { list.FileName("dir"); }).find("key 'dir' names data/dir.json"),
              std::string::npos);
    // The name comes back as written, without the "data/" that the messages put before it.
    EXPECT_EQ(list.FileName("there"), "Track.json");
    unsetenv("SPLASHWAY_ASSETS");
}

// Files are parsed once per run, yet a file written again (by a test or an editor) is read anew,
// and one that went away is missing, not served from memory.
TEST(DataReader, AFileWrittenAgainIsReadAgain) {
    engine::storage_test::TempFolder folder;
    setenv("SPLASHWAY_ASSETS", folder.Path().c_str(), 1);
    const auto file = folder / "Tuning.json";
    engine::storage_test::TempFolder::WriteFile(file, R"({"speed": 1})");
    EXPECT_EQ(DataReader::Open("Tuning.json").Int("speed"), 1);
    EXPECT_EQ(DataReader::Open("Tuning.json").Int("speed"), 1);
    // One byte longer than before, so the size differs even if both writes fall within the same
    // tick of the file clock.
    engine::storage_test::TempFolder::WriteFile(file, R"({"speed": 22})");
    EXPECT_EQ(DataReader::Open("Tuning.json").Int("speed"), 22);
    // A good parse of the same name came before; it must not stand in for text that no longer
    // parses.
    engine::storage_test::TempFolder::WriteFile(file, R"({"speed": )");
    EXPECT_NE(ErrorOf([] { DataReader::Open("Tuning.json"); }).find("data/Tuning.json: not valid JSON"),
              std::string::npos);
    std::filesystem::remove(file);
    EXPECT_NE(ErrorOf([] { DataReader::Open("Tuning.json"); }).find("data/Tuning.json: file is missing"),
              std::string::npos);
    unsetenv("SPLASHWAY_ASSETS");
}

}  // namespace
