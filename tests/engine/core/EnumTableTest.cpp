/*
 * Checks a table that pairs enum values with names, first directly in both directions, then
 * through a data reader that uses the same table to accept a value or to build its error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EnumTable.h"
#include "engine/storage/DataReader.h"

namespace {

// The values start at 3 and leave gaps, so 4 can stand for a value without a name, and a lookup
// that used the value as an index would fail.
enum class Fruit { Apple = 3, Pear = 7, Plum = 9 };
constexpr engine::EnumTable kFruits(std::array<std::pair<std::string_view, Fruit>, 3>{{
    {"Apple", Fruit::Apple},
    {"Pear", Fruit::Pear},
    {"Plum", Fruit::Plum},
}});

TEST(EnumTable, NamesAndParsesBothWaysAndListsTheChoices) {
    Fruit f = Fruit::Apple;
    EXPECT_TRUE(kFruits.Parse("Plum", f));
    EXPECT_EQ(f, Fruit::Plum);
    EXPECT_FALSE(kFruits.Parse("plum", f));  // names are exact
    // A failed parse leaves the output as it was, here still Plum from the first call.
    EXPECT_EQ(f, Fruit::Plum);
    EXPECT_EQ(kFruits.Name(Fruit::Pear), "Pear");
    EXPECT_EQ(kFruits.Name(static_cast<Fruit>(4)), "?");
    EXPECT_EQ(kFruits.Choices(), "Apple, Pear or Plum");
}

TEST(EnumTable, ADataFileNamesTheKeyAndTheChoicesOfABadName) {
    const auto reader = engine::DataReader::FromJson("data/Fruit.json", nlohmann::json{{"kind", "Kiwi"}});
    // Caught by hand because the message itself is checked, not just the type thrown.
    try {
        reader.Enum("kind", kFruits);
        ADD_FAILURE() << "Kiwi is no fruit of the table";
    } catch (const engine::DataError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("data/Fruit.json"), std::string::npos) << what;
        EXPECT_NE(what.find("kind"), std::string::npos) << what;
        EXPECT_NE(what.find("Apple, Pear or Plum"), std::string::npos) << what;
    }
    EXPECT_EQ(engine::DataReader::FromJson("data/Fruit.json", nlohmann::json{{"kind", "Pear"}})
                  .Enum("kind", kFruits),
              Fruit::Pear);
}

}  // namespace
