/*
 * Holds the numeric codes, class names and field tables that describe the park's save as a stream
 * of .NET binary records. The enum values are the bytes found in the stream, and the names are
 * compared with those the stream spells out. The field tables tie each saved name to a member of
 * PlayerData or LocationData, so that generic code can loop over them instead of naming each field
 * by hand.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "park/sim/PlayerData.h"

// Record and type codes of the .NET remoting binary format, and the names the
// park's save uses in it.
namespace Nrbf {

// The first byte of every record. NrbfReader casts raw bytes to this type, so a value may match no
// enumerator and each switch over it needs a default.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleObject = 16,
};

// Says how a class member or array element is typed, and so what follows in the stream: a
// primitive code, a class name, a class name with a library id, or nothing.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitives a park record may contain. NrbfReader turns down a class that declares any other.
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Int32 = 8,
    DateTime = 13,
    UInt64 = 16,
};

enum class BinaryArrayType : uint8_t { Single = 0 };

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;
// The top two bits of a serialised date-time hold its kind.
inline constexpr int kDateTimeKindShift = 62;
// The low 62 bits, which hold the ticks; the mask must come off before the ticks are compared or
// used as a number.
inline constexpr uint64_t kDateTimeTicksMask = (uint64_t{1} << kDateTimeKindShift) - 1;

// NrbfReader looks up libraries by id and does not compare their names with this one.
inline constexpr std::string_view kDefaultLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Matched exactly against the stream. The generic names below are only the part before "[["; the
// number after the backtick is the count of type arguments, which are compared separately.
inline constexpr std::string_view kPlayerDataClass = "PlayerData";
inline constexpr std::string_view kLocationDataClass = "LocationData";
inline constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
inline constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kKeyValuePairClass = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparerClass = "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kStringType = "System.String";
inline constexpr std::string_view kInt32Type = "System.Int32";

// The saved fields of each record, in the order of the record.
enum class FieldKind { Int32, UInt64, Boolean, DateTime, LocationList, OrnamentMap };

// Ties a saved name to a member of Record. Kinds Int32, UInt64 and Boolean set the one matching
// pointer; the other kinds leave all three null, and NrbfReader extracts those fields with code of
// their own.
template <class Record>
struct Field {
    std::string_view name;
    FieldKind kind;
    int32_t Record::*int32Value = nullptr;
    uint64_t Record::*uint64Value = nullptr;
    bool Record::*booleanValue = nullptr;
};

// NrbfReader finds members by name but demands exactly as many as listed here, so adding or
// removing an entry changes which saves it accepts.
inline constexpr std::array<Field<PlayerData>, 8> kPlayerDataFields = {{
    {.name = "level", .kind = FieldKind::Int32, .int32Value = &PlayerData::level},
    {.name = "levelProgress", .kind = FieldKind::UInt64, .uint64Value = &PlayerData::levelProgress},
    {.name = "lastDate", .kind = FieldKind::DateTime},
    {.name = "currentLocation", .kind = FieldKind::Int32, .int32Value = &PlayerData::currentLocation},
    {.name = "locationProgressList", .kind = FieldKind::LocationList},
    {.name = "sfxOn", .kind = FieldKind::Boolean, .booleanValue = &PlayerData::sfxOn},
    {.name = "vibrationOn", .kind = FieldKind::Boolean, .booleanValue = &PlayerData::vibrationOn},
    {.name = "notificationsOn", .kind = FieldKind::Boolean, .booleanValue = &PlayerData::notificationsOn},
}};

// Names are keys in existing saves and must keep their spelling, "baloonLevel" included. Each
// entry with an int32Value is also checked for negative values after reading. ornamentLevels is
// the one field a save may lack.
inline constexpr std::array<Field<LocationData>, 22> kLocationDataFields = {{
    {.name = "locationNumber", .kind = FieldKind::Int32, .int32Value = &LocationData::locationNumber},
    {.name = "locationLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::locationLevel},
    {.name = "locationLevelProgress",
     .kind = FieldKind::UInt64,
     .uint64Value = &LocationData::locationLevelProgress},
    {.name = "softCurrency", .kind = FieldKind::UInt64, .uint64Value = &LocationData::softCurrency},
    {.name = "customerFrequencyLevel",
     .kind = FieldKind::Int32,
     .int32Value = &LocationData::customerFrequencyLevel},
    {.name = "queueCapacityLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::queueCapacityLevel},
    {.name = "lobbyCapacityLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::lobbyCapacityLevel},
    {.name = "slidingPeriodLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::slidingPeriodLevel},
    {.name = "ticketLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::ticketLevel},
    {.name = "slidesLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::slidesLevel},
    {.name = "ornamentLevels", .kind = FieldKind::OrnamentMap},
    {.name = "baloonLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::baloonLevel},
    {.name = "iceCreamLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::iceCreamLevel},
    {.name = "vendingMachineLevel",
     .kind = FieldKind::Int32,
     .int32Value = &LocationData::vendingMachineLevel},
    {.name = "palmLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::palmLevel},
    {.name = "barLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::barLevel},
    {.name = "buoyLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::buoyLevel},
    {.name = "chairLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::chairLevel},
    {.name = "stonesLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::stonesLevel},
    {.name = "lighthouseLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::lighthouseLevel},
    {.name = "aquaGunLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::aquaGunLevel},
    {.name = "lifeGuardLevel", .kind = FieldKind::Int32, .int32Value = &LocationData::lifeGuardLevel},
}};

}  // namespace Nrbf
