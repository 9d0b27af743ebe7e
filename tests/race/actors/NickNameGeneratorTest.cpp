/*
 * Checks the names NickNameGenerator draws: their length, the words they are made of, their
 * readability and how a taken name is avoided. The generator draws from the shared engine::Random,
 * so a test that draws names seeds it first and gets the same sequence on every run. Some tests
 * try many seeds, since one sequence may miss a rare word or pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "race/actors/NickNameGenerator.h"

namespace {

TEST(NickNameGenerator, TwoWordNamesAreCutToTwelveCharacters) {
    engine::Random::InitState(3);
    int cut = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string name =
            NickNameGenerator::GetRandomNickName({WordType::Adjective, WordType::Substantive});
        ASSERT_LE(name.size(), NickNameGenerator::MaxLength);
        // Every name is an adjective then a substantive, cut only when the pair is longer than twelve.
        bool explained = false;
        // A cut name no longer shows where its second word began, so each pair is joined, cut the
        // same way and compared.
        for (auto a : NickNameGenerator::Adjectives)
            for (auto s : NickNameGenerator::Substantives) {
                const std::string whole = std::string(a) + std::string(s);
                if (whole.substr(0, NickNameGenerator::MaxLength) == name) explained = true;
            }
        EXPECT_TRUE(explained) << name;
        // Counts the names that fill the limit, whether cut or exactly that long.
        if (name.size() == NickNameGenerator::MaxLength) ++cut;
    }
    EXPECT_GT(cut, 0);
}

// Called without word types, the generator gives either one word or a pair. A name found in
// neither list is counted as a pair, and 300 draws must bring both kinds.
TEST(NickNameGenerator, SingleWordsComeWholeFromTheLists) {
    engine::Random::InitState(5);
    bool sawSingle = false, sawPair = false;
    for (int i = 0; i < 300; ++i) {
        const std::string name = NickNameGenerator::GetRandomNickName();
        const bool isWord =
            std::find(NickNameGenerator::Adjectives.begin(), NickNameGenerator::Adjectives.end(), name) !=
                NickNameGenerator::Adjectives.end() ||
            std::find(NickNameGenerator::Substantives.begin(), NickNameGenerator::Substantives.end(), name) !=
                NickNameGenerator::Substantives.end();
        (isWord ? sawSingle : sawPair) = true;
        EXPECT_LE(name.size(), NickNameGenerator::MaxLength);
    }
    EXPECT_TRUE(sawSingle && sawPair);
    // Fixes one end of each list, so a lost or reordered word there is noticed.
    EXPECT_EQ(NickNameGenerator::Adjectives.front(), "OVL");
    EXPECT_EQ(NickNameGenerator::Substantives.back(), "Fruit");
}

TEST(NickNameGenerator, ANameNeedsThreeLetters) {
    // Digits and signs don't count as letters: "Mr007" has only two and fails. The letters need
    // not stand together: "s1ck" passes with s, c and k.
    const std::pair<const char*, bool> cases[] = {
        {"!", false},   {"-__-", false}, {"!?", false},    {"12", false},  {"Mr007", false},
        {"i12", false}, {"Fox", true},   {"Ninja!", true}, {"s1ck", true}, {"[Z]Fox", true},
    };
    for (const auto& [name, readable] : cases)
        EXPECT_EQ(NickNameGenerator::IsReadable(name), readable) << name;
}

TEST(NickNameGenerator, EveryNameOfManySeedsIsReadable) {
    // The lists hold "!", "-__-", "12" and the like: whatever is drawn, the leaderboard shows a name.
    int names = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        for (int i = 0; i < 20; ++i, ++names) {
            const std::string name = NickNameGenerator::GetRandomNickName();
            // The seed in the message is enough to repeat a failing sequence.
            ASSERT_TRUE(NickNameGenerator::IsReadable(name)) << "seed " << seed << ": \"" << name << "\"";
            ASSERT_LE(name.size(), NickNameGenerator::MaxLength);
        }
    }
    // 300 seeds with 20 names each.
    EXPECT_EQ(names, 6000);
}

TEST(NickNameGenerator, ATakenNameGivesWayToTheNextOfItsListWithoutAnotherDraw) {
    int stepped = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        const std::string first = NickNameGenerator::GetUnusedNickName({});
        // The number drawn after the name marks how far the generator has moved. If the second run
        // gives the same number from the same seed, it took as many draws; the wide range makes a
        // chance match very unlikely.
        const int after = engine::Random::Range(0, 1 << 30);
        // The same draw with that name taken, and the player's own as well.
        engine::Random::InitState(seed);
        const std::vector<std::string> taken{first, std::string(NickNameGenerator::PlayerName)};
        const std::string second = NickNameGenerator::GetUnusedNickName(taken);
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), after) << "seed " << seed << ": another draw was taken";
        EXPECT_NE(second, first) << "seed " << seed;
        EXPECT_NE(second, NickNameGenerator::PlayerName) << "seed " << seed;
        EXPECT_TRUE(NickNameGenerator::IsReadable(second)) << second;
        EXPECT_LE(second.size(), NickNameGenerator::MaxLength);
        // It keeps every word but the last: only the last word steps on through its list.
        const size_t kept = std::min(first.size(), second.size());
        size_t same = 0;
        // Measures the common beginning of both names, stopping at the end of the shorter one.
        while (same < kept && first[same] == second[same])
            ++same;
        // A seed counts when at least the first character is shared. Not every seed has to: a
        // single-word name has no earlier word to keep.
        stepped += same > 0 ? 1 : 0;
    }
    EXPECT_GT(stepped, 20) << "two-word names keep their first word";
}

}  // namespace
