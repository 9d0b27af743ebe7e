/*
 * Writes player records to byte streams with NrbfWriter and checks what NrbfReader makes of them,
 * first whole and then damaged. The tests start from RichRecord, from a small record of one
 * location, or from streams put together by hand with Append. Damage is done at offsets found by
 * searching for known text or bytes, so it depends on the order in which the writer lays out
 * names, types and values. WhyUnreadable then demands a refusal and hands back the reader's
 * reason, which the table tests search for an expected phrase.
 */
#include "park/sim/NrbfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "park/sim/NrbfWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The damage and refusal tables below count on these contents: four locations numbered 0 to 3, the
// ornaments Bar and Bay, and the object ids that the writer gives to the list and its items.
// Change a value here only together with those tables.
PlayerData RichRecord() {
    PlayerData data;
    data.level = 3;
    data.levelProgress = 40;
    // The 42 ticks on top of whole seconds reveal any rounding of the date.
    data.lastDate = engine::DateTime(2031, 2, 28, 13, 14, 15, engine::DateTimeKind::Local).AddTicks(42);
    data.currentLocation = 1;
    data.vibrationOn = false;
    for (int32_t i = 0; i < 4; ++i)
        data.AddLocationProgress(i);
    LocationData& first = data.locationProgressList[0];
    // These three values sit at the edges of their types: 2^31 - 1 for int32, 2^64 - 1 for uint64,
    // and 2^63, the first amount that a signed 64-bit number cannot hold.
    first.locationLevel = 2147483647;
    first.locationLevelProgress = 18446744073709551615u;
    first.softCurrency = 9223372036854775808u;
    // The keys are out of alphabetical order, one level is 0, and one name holds a three-byte
    // UTF-8 character, so its length in bytes differs from its length in characters. Bar and Bay
    // differ in the last letter alone, which lets one changed byte make a duplicate key.
    first.ornamentLevels = {
        {"Palm", 4}, {"Lifeguards", 0}, {"Sonnenschirm \xE2\x98\x80", 12}, {"Bar", 1}, {"Bay", 2}};
    first.stonesLevel = 5;
    first.baloonLevel = 1;
    data.locationProgressList[2].ornamentLevels = {{"Palm", 9}};
    data.locationProgressList[3].slidesLevel = 0;
    return data;
}

// Returns the offset of the first match at or after `from`; passing an earlier hit plus one finds
// the next. A miss is recorded as a test failure but does not stop the caller, which then gets
// bytes.size().
size_t Find(const Bytes& bytes, std::string_view text, size_t from = 0) {
    const auto it =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), text.begin(), text.end());
    EXPECT_NE(it, bytes.end()) << "no \"" << text << "\" in the stream";
    return static_cast<size_t>(it - bytes.begin());
}

// Overwrites four existing bytes, low byte first, and does not grow the vector: 1'000'000'000 is
// 0x3B9ACA00 and goes in as 00 CA 9A 3B.
void PutInt32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::string WhyUnreadable(const Bytes& bytes) {
    std::string why;
    EXPECT_FALSE(NrbfReader::Read(bytes, &why).has_value());
    return why;
}

TEST(NrbfCodec, RecordsRoundTripWithAnyLibraryName) {
    PlayerData utc = RichRecord();
    utc.lastDate = engine::DateTime(2000, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    PlayerData unspecified = RichRecord();
    unspecified.lastDate = engine::DateTime::MaxValue();
    // One location is the least a readable record can have; the table of refused records below
    // includes an empty list.
    PlayerData fresh;
    fresh.AddLocationProgress(0);
    for (const PlayerData& data : {RichRecord(), utc, unspecified, fresh}) {
        for (const char* library : {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                    "Park, Version=2.1.0.7"}) {
            SCOPED_TRACE(library);
            std::string why;
            const auto read = NrbfReader::Read(NrbfWriter::Write(data, library), &why);
            ASSERT_TRUE(read.has_value()) << why;
            EXPECT_EQ(*read, data);
            // The kind is compared by itself, so the check holds whether or not equality of
            // records looks at it.
            EXPECT_EQ(read->lastDate.Kind(), data.lastDate.Kind());
        }
    }
}

// A string's length goes before it in 7-bit groups, low group first, each but the last with its top bit
// set: one byte up to 127, two from 128 to 16383, three from 16384. Names up to the reader's limit come
// back whole; longer ones are refused with the length the reader took from the prefix.
TEST(NrbfCodec, StringLengthsCrossTheSevenBitBoundaries) {
    // Worked through: 129 is 1 × 128 + 1, so the low group 1 gets the top bit (0x81) and 0x01
    // follows. 1024 is 8 × 128 + 0, giving 0x80 and 0x08. 16383 fills two groups with ones, and
    // 16384 needs a third.
    const struct {
        size_t length;
        Bytes prefix;
    } cases[] = {{1, {0x01}},          {127, {0x7F}},         {128, {0x80, 0x01}},        {129, {0x81, 0x01}},
                 {1024, {0x80, 0x08}}, {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        PlayerData data;
        data.AddLocationProgress(0);
        // Find takes the first match, so in the case of length 1 no earlier byte of the stream may
        // equal '#'.
        const std::string name(c.length, '#');
        data.locationProgressList[0].ornamentLevels = {{name, 3}};
        const Bytes bytes = NrbfWriter::Write(data);
        const size_t at = Find(bytes, name);
        // Offsets are unsigned: without this check, a match too near the start would make the
        // subtraction below wrap around.
        ASSERT_GE(at, c.prefix.size());
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at - c.prefix.size()),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at)),
                  c.prefix);
        if (c.length <= NrbfReader::kMaxStringBytes) {
            std::string why;
            const auto read = NrbfReader::Read(bytes, &why);
            ASSERT_TRUE(read.has_value()) << why;
            EXPECT_EQ(*read, data);
        } else {
            EXPECT_NE(WhyUnreadable(bytes).find("a string of " + std::to_string(c.length) + " bytes"),
                      std::string::npos);
        }
    }
}

// Every cut of a save, and the same length of zeros or noise, is refused
// without crashing; so is any single damaged byte that still parses to
// something other than a valid record.
TEST(NrbfCodec, TruncatedZeroedAndRandomStreamsAreRefused) {
    const Bytes good = NrbfWriter::Write(RichRecord());
    // Stops one short of the full size, since the whole stream is a valid save.
    for (size_t length = 0; length < good.size(); ++length) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(NrbfReader::Read(cut).has_value()) << "cut at " << length;
    }
    EXPECT_FALSE(NrbfReader::Read(Bytes(good.size(), 0)).has_value());

    // The fixed seed gives the same noise on each run, so a failing round number can be replayed.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes noise(random() % 3000);
        for (uint8_t& byte : noise)
            byte = static_cast<uint8_t>(random());
        // Even rounds with enough bytes get the genuine 17-byte header, so the noise behind it
        // reaches the record parser instead of failing at the header.
        if (round % 2 == 0 && noise.size() > 17) std::copy(good.begin(), good.begin() + 17, noise.begin());
        ASSERT_FALSE(NrbfReader::Read(noise).has_value()) << "round " << round;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        Bytes flipped = good;
        // XOR with a nonzero value is sure to change the byte: 0x00 becomes 0xA5.
        flipped[at] ^= 0xA5;
        // The result is not checked, because a changed byte inside an amount or a name can still
        // leave a valid record.
        NrbfReader::Read(flipped);  // must simply return
    }
}

TEST(NrbfCodec, HostileCountsAndLengthsAreRefused) {
    const Bytes good = NrbfWriter::Write(RichRecord());
    // `damage` edits a fresh copy of the good stream, so cases do not affect one another, and
    // `why` is a phrase the reason must contain.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"library name of 2 GiB",
         [](Bytes& b) {
             // The library record's string starts right after the 17-byte header, type and id.
             b.erase(b.begin() + 22);
             // Four groups of seven ones give 28 bits, and the last group puts 7 above them:
             // 0x7FFFFFFF, or 2147483647.
             const uint8_t length[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
             b.insert(b.begin() + 22, std::begin(length), std::end(length));
         },
         "a string of 2147483647 bytes"},
        {"string length with a sixth group",
         [](Bytes& b) {
             b.erase(b.begin() + 22);
             // The fifth byte still has its top bit set and so announces a sixth, though five
             // groups already carry 35 bits, more than a 32-bit length needs.
             const uint8_t length[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01};
             b.insert(b.begin() + 22, std::begin(length), std::end(length));
         },
         "bad string length"},
        {"member count of a billion",
         [](Bytes& b) { PutInt32(b, Find(b, "PlayerData") + 10, 1'000'000'000); }, "bad member count"},
        {"negative member count", [](Bytes& b) { PutInt32(b, Find(b, "PlayerData") + 10, 0xFFFFFFFF); },
         "bad member count"},
        {"list array of two billion",
         [](Bytes& b) {
             // BinaryArray id 4, single, rank 1, then the length.
             const uint8_t head[] = {7, 4, 0, 0, 0, 0, 1, 0, 0, 0};
             const auto at = std::search(b.begin(), b.end(), std::begin(head), std::end(head));
             // `head` is ten bytes long, so the array's length field starts ten bytes after the
             // match.
             PutInt32(b, static_cast<size_t>(at - b.begin()) + 10, 2'000'000'000);
         },
         "bad array length"},
        {"run of nulls past its array",
         [](Bytes& b) {
             // A reference record, type 9, to object 5. The run of nulls that replaces it is also
             // five bytes, a type and a 32-bit count, so everything after it stays in place.
             const uint8_t reference[] = {9, 5, 0, 0, 0};
             const auto at = std::search(b.begin(), b.end(), std::begin(reference), std::end(reference));
             const uint8_t run[] = {14, 0xFF, 0xFF, 0xFF, 0x7F};
             std::copy(std::begin(run), std::end(run), at);
         },
         "a run of nulls beyond the end of its array"},
        {"a class outside the schema",
         [](Bytes& b) {
             // The first mention is PlayerData's member type; the second names the list's own record.
             const std::string_view list = "System.Collections.Generic.List`1";
             // The inner Find gives the first mention and the outer one starts a byte later, so it
             // gives the second. Index 30 is the t of List: 27 characters of namespace, then L, i
             // and s.
             b[Find(b, list, Find(b, list) + 1) + 30] = 'x';
         },
         "unexpected class System.Collections.Generic.Lisx`1"},
        {"a field outside the schema", [](Bytes& b) { b[Find(b, "sfxOn")] = 'S'; },
         "member sfxOn is missing"},
        {"a field of the wrong type",
         [](Bytes& b) {
             // After PlayerData's eight member type bytes come the primitive codes of level,
             // levelProgress and lastDate; lastDate's becomes UInt64, of the same size.
             const size_t types = Find(b, "notificationsOn") + 15;
             // `types` lies just past the 15 letters of the last member name, so the code of level
             // is at +8, that of levelProgress at +9 and that of lastDate at +10.
             b[types + 10] = 16;
         },
         "member lastDate is missing or of the wrong type"},
        {"a duplicate table key", [](Bytes& b) { b[Find(b, "Bay") + 2] = 'r'; }, "table key Bar given twice"},
        {"data after the closing record", [](Bytes& b) { b.push_back(0); }, "data after the closing record"},
        {"a boolean of 2",
         [](Bytes& b) {
             // The last three bytes of PlayerData's values are its switches.
             const uint8_t reference[] = {9, 3, 0, 0, 0};
             const auto at = std::search(b.begin(), b.end(), std::begin(reference), std::end(reference));
             // The reference to the list takes bytes 0 to 4, so byte 5 is the first switch.
             at[5] = 2;
         },
         "a boolean that is neither 0 nor 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        c.damage(bytes);
        const std::string why = WhyUnreadable(bytes);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// Adds one record of a type byte and 32-bit fields. A negative value goes in as two's complement,
// so -1 becomes four bytes of FF.
void Append(Bytes& b, uint8_t type, std::initializer_list<int32_t> values) {
    b.push_back(type);
    for (const int32_t value : values) {
        b.resize(b.size() + 4);
        PutInt32(b, b.size() - 4, static_cast<uint32_t>(value));
    }
}

// Streams made of nothing but records that are cheap to write and costly to keep.
TEST(NrbfCodec, StreamsThatWouldPileUpObjectsAreRefused) {
    // Wraps the body in a header of 1 + 4 × 4 = 17 bytes and the closing record, type 11. The
    // header names object 1 as the root, so the bodies number their objects from 1.
    const auto stream = [](const std::function<void(Bytes&)>& body) {
        Bytes b;
        Append(b, 0, {1, -1, 1, 0});
        body(b);
        b.push_back(11);
        return b;
    };
    constexpr int32_t kLength = NrbfReader::kMaxArrayLength;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"arrays nested a hundred deep", stream([](Bytes& b) {
             // Each array has one element, which is the array written next; the null record after
             // the loop fills the innermost one.
             for (int32_t id = 1; id <= 100; ++id)
                 Append(b, 16, {id, 1});
             b.push_back(10);
         }),
         "objects nested too deeply"},
        {"seventy thousand strings", stream([](Bytes& b) {
             // An empty string costs six bytes here: type, id and a zero length. Seventy thousand
             // of them take just 420,000 bytes.
             for (int32_t id = 1; id <= 70'000; ++id) {
                 Append(b, 6, {id});
                 b.push_back(0);
             }
         }),
         "too many objects"},
        {"arrays full of nulls", stream([](Bytes& b) {
             // Fourteen bytes claim kLength values: nine for the array record and five for the run
             // of nulls. Each array is within the length limit by itself, so it is the total that
             // must be refused.
             for (int32_t id = 1; id <= 70; ++id) {
                 Append(b, 16, {id, kLength});
                 Append(b, 14, {kLength});
             }
         }),
         "too many values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = WhyUnreadable(c.bytes);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// These streams are well formed, as the writer does not object to such records. The reader has to
// refuse them for what they say.
TEST(NrbfCodec, RecordsThePartCannotOpenAreRefused) {
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> change;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"no location", [](PlayerData& d) { d.locationProgressList.clear(); }, "no location"},
        {"current location not open", [](PlayerData& d) { d.currentLocation = 4; }, "current location 4"},
        {"negative current location", [](PlayerData& d) { d.currentLocation = -1; }, "current location -1"},
        {"locations out of order", [](PlayerData& d) { d.locationProgressList[1].locationNumber = 3; },
         "location 1 is numbered 3"},
        {"negative upgrade level", [](PlayerData& d) { d.locationProgressList[2].ticketLevel = -5; },
         "ticketLevel of location 2 is negative"},
        {"negative ornament level",
         [](PlayerData& d) { d.locationProgressList[0].ornamentLevels["Bar"] = -1; },
         "ornament Bar of location 0 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData data = RichRecord();
        c.change(data);
        const std::string why = WhyUnreadable(NrbfWriter::Write(data));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
