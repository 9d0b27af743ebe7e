/*
 * Checks how typed values are kept in the player preferences and how a run is named from the
 * session's state. Flags are stored as integers and dates as text, so the tests write through one
 * accessor and often read through another to see the stored form. Dates that cannot be read must
 * give the caller's default instead of an error.
 */
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "services/HCPlayerPrefs.h"
#include "services/SessionState.h"
#include "tests/TestWorld.h"

namespace {

using HyperCasual::HCPlayerPrefs;

class Prefs : public TestWorld {};

TEST_F(Prefs, BoolsAreIntegersAndAnyNonZeroIsTrue) {
    HCPlayerPrefs::SetInt("two", 2);
    HCPlayerPrefs::SetInt("zero", 0);
    EXPECT_TRUE(HCPlayerPrefs::GetBool("two", false));
    EXPECT_FALSE(HCPlayerPrefs::GetBool("zero", true));
    EXPECT_TRUE(HCPlayerPrefs::GetBool("missing", true));
    // SetPlayerPref takes the value first and the key second, the reverse of SetInt.
    HCPlayerPrefs::SetPlayerPref(true, "flag");
    EXPECT_EQ(HCPlayerPrefs::GetInt("flag", 0), 1);
    HCPlayerPrefs::SetPlayerPref("text", "s");
    EXPECT_EQ(HCPlayerPrefs::GetString("s", ""), "text");
}

TEST_F(Prefs, DateTimesRoundTripWithTheirKind) {
    // A zone with summer time: on the July date below local time is two hours ahead of UTC, so a
    // conversion slipping into the round trip would change the ticks.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    for (auto kind :
         {engine::DateTimeKind::Local, engine::DateTimeKind::Utc, engine::DateTimeKind::Unspecified}) {
        const engine::DateTime value(2026, 7, 1, 18, 30, 5, kind);
        HCPlayerPrefs::SetDateTime("when", value);
        const engine::DateTime back = HCPlayerPrefs::GetDateTime("when", engine::DateTime());
        EXPECT_EQ(back.Ticks(), value.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
    // Local values carry the top bit, so their text is negative.
    HCPlayerPrefs::SetDateTime("local", engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Local));
    EXPECT_EQ(HCPlayerPrefs::GetString("local", "").front(), '-');
    // The zone belongs to the whole process and would otherwise affect later tests.
    unsetenv("TZ");
    tzset();
}

TEST_F(Prefs, BadDateTimeTextIsLoggedAndGivesTheDefault) {
    const engine::DateTime fallback(2000, 1, 1);
    struct Case {
        const char* text;
        bool logged;
    };
    // The long number is made of digits only but is one tick past the end of the year 9999, so it
    // parses as a number and still fails as a date.
    for (Case c :
         {Case{"", false}, Case{"abc", true}, Case{"12 ", true}, Case{"3155378976000000000", true}}) {
        // A new capture for each case, so a message from the one before is not counted.
        engine::LogCapture log;
        HCPlayerPrefs::SetString("when", c.text);
        EXPECT_EQ(HCPlayerPrefs::GetDateTime("when", fallback).Ticks(), fallback.Ticks()) << c.text;
        EXPECT_EQ(!log.Entries().empty(), c.logged) << c.text;
        if (c.logged) {
            // Searching backwards from position 0 can only match at the start, so this tests the
            // prefix.
            EXPECT_EQ(log.Entries()[0].message.rfind("Exception: ", 0), 0u);
        }
    }
    EXPECT_EQ(HCPlayerPrefs::GetDateTime("never-set", fallback).Ticks(), fallback.Ticks());
}

TEST(SessionState, RunTypeFollowsReviveThenRunCount) {
    SessionState s;
    struct Case {
        int runCount;
        bool revive;
        const char* expected;
    };
    // A revive wins over any count, as 0 and 5 show. Without one, counts 0 and 1 are "new" and 2
    // upwards is "restart".
    for (Case c : {Case{0, false, "new"}, Case{1, false, "new"}, Case{2, false, "restart"},
                   Case{9, false, "restart"}, Case{0, true, "revive"}, Case{5, true, "revive"}}) {
        s.runCount = c.runCount;
        s.isRevive = c.revive;
        EXPECT_EQ(s.startRunType(), c.expected) << c.runCount << " " << c.revive;
    }
    // Compares addresses: both calls must return the one shared object.
    EXPECT_EQ(&SessionState::Load(), &SessionState::Load());
}

}  // namespace
