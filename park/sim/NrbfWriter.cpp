/*
 * Turns a PlayerData into the byte stream of a .NET binary-serialized object graph. Write builds a
 * single-use writer, WriteAll emits the records in a fixed order, and the small helpers at the end
 * append to out_. Objects point at each other by id, often before the target has been written, so
 * ids are computed from the location count instead of being looked up. The first record of a
 * repeated class carries its full description and later ones name that record's id, so it has to
 * come first.
 */
#include "park/sim/NrbfWriter.h"

#include <type_traits>
#include <utility>

namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

// Above these fixed ids come blocks sized by the location count n: n locations, n dictionaries,
// one comparer, n pair arrays, then the key strings. With n = 2 the locations are 5 and 6, the
// dictionaries 7 and 8, the comparer 9, the pair arrays 10 and 11, and strings start at 12.
// Another fixed object would have to push kFirstLocationId up.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kListId = 3;
constexpr int32_t kItemsId = 4;
constexpr int32_t kFirstLocationId = 5;

std::string CoreType(std::string_view type) {
    return "[" + std::string(type) + ", " + std::string(Nrbf::kCoreLibrary) + "]";
}

// Each argument keeps its own brackets inside an outer pair, because a type name with its library
// already contains a comma.
std::string StringToInt32Arguments() {
    return "[" + CoreType(Nrbf::kStringType) + "," + CoreType(Nrbf::kInt32Type) + "]";
}

// The standard serializer sizes a restored table by this, so give it room for
// every entry, as a prime like the serializer's own table sizes.
int32_t HashSize(size_t count) {
    // Counts below three, including zero, give 3; a count of 4 gives 5, and 8 climbs through 9 and
    // 10 to 11.
    auto size = static_cast<int32_t>(count < 3 ? 3 : count);
    const auto isPrime = [](int32_t n) {
        for (int32_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    while (!isPrime(size))
        ++size;
    return size;
}

// Call this only for kinds that IsReference rejects: the default branch would label a list or map
// field as DateTime.
PrimitiveType PrimitiveOf(Nrbf::FieldKind kind) {
    switch (kind) {
        case Nrbf::FieldKind::Int32:
            return PrimitiveType::Int32;
        case Nrbf::FieldKind::UInt64:
            return PrimitiveType::UInt64;
        case Nrbf::FieldKind::Boolean:
            return PrimitiveType::Boolean;
        default:
            return PrimitiveType::DateTime;
    }
}

bool IsReference(Nrbf::FieldKind kind) {
    return kind == Nrbf::FieldKind::LocationList || kind == Nrbf::FieldKind::OrnamentMap;
}

}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const PlayerData& data, std::string_view libraryName) {
    NrbfWriter writer(data, libraryName);
    writer.WriteAll();
    return std::move(writer.out_);
}

// Members are initialized in the order the header declares them, so library_ has to stay ahead of
// listClass_, and locationCount_ ahead of nextStringId_.
NrbfWriter::NrbfWriter(const PlayerData& data, std::string_view libraryName)
    : data_(data),
      library_(libraryName),
      listClass_(std::string(Nrbf::kListClass) + "[[" + std::string(Nrbf::kLocationDataClass) + ", " +
                 library_ + "]]"),
      dictionaryClass_(std::string(Nrbf::kDictionaryClass) + StringToInt32Arguments()),
      pairClass_(std::string(Nrbf::kKeyValuePairClass) + StringToInt32Arguments()),
      comparerClass_(std::string(Nrbf::kComparerClass) + "[" + CoreType(Nrbf::kStringType) + "]"),
      locationCount_(static_cast<int32_t>(data.locationProgressList.size())),
      nextStringId_(kFirstLocationId + 3 * locationCount_ + 1) {}

// Ids follow the serializer's habit: the root, its library, then every object
// in the order it is first reached; inline value records get negative ids.
void NrbfWriter::WriteAll() {
    Record(RecordType::SerializedStreamHeader);
    Int32(kRootId);
    Int32(-1);
    Int32(Nrbf::kMajorVersion);
    Int32(Nrbf::kMinorVersion);
    Record(RecordType::BinaryLibrary);
    Int32(kLibraryId);
    String(library_);

    WritePlayerData();
    WriteList();
    for (size_t i = 0; i < data_.locationProgressList.size(); ++i)
        WriteLocation(i);
    for (size_t i = 0; i < data_.locationProgressList.size(); ++i)
        WriteDictionary(i);
    const int32_t comparerId = kFirstLocationId + 2 * locationCount_;
    // The dictionaries share this one comparer, which is written with no members, hence the count
    // of 0. Without locations nothing refers to it, so it is left out.
    if (locationCount_ > 0) {
        Record(RecordType::SystemClassWithMembersAndTypes);
        Int32(comparerId);
        String(comparerClass_);
        Int32(0);
    }
    for (size_t i = 0; i < data_.locationProgressList.size(); ++i)
        WritePairs(i);
    Record(RecordType::MessageEnd);
}

// The type codes of all fields come first and the type details follow in a second pass, in the
// same field order; merging the loops would change the stream. The detail is a class name for a
// reference field and a single code byte for a primitive. All reference fields of one record share
// referenceClass.
template <class Fields, size_t N>
void NrbfWriter::ClassHeader(const std::array<Nrbf::Field<Fields>, N>& fields,
                             std::string_view referenceClass) {
    Int32(static_cast<int32_t>(N));
    for (const auto& field : fields)
        String(field.name);
    for (const auto& field : fields)
        Byte(static_cast<uint8_t>(IsReference(field.kind) ? BinaryType::SystemClass : BinaryType::Primitive));
    for (const auto& field : fields) {
        if (IsReference(field.kind))
            String(referenceClass);
        else
            Byte(static_cast<uint8_t>(PrimitiveOf(field.kind)));
    }
    Int32(kLibraryId);
}

template <class Fields>
void NrbfWriter::FieldValues(const Fields& record, int32_t referenceId) {
    const auto& fields = [] {
        if constexpr (std::is_same_v<Fields, PlayerData>)
            return Nrbf::kPlayerDataFields;
        else
            return Nrbf::kLocationDataFields;
    }();
    // Primitive values carry no name or tag, so they must follow the order ClassHeader announced;
    // both walk the same table.
    for (const auto& field : fields) {
        switch (field.kind) {
            case Nrbf::FieldKind::Int32:
                Int32(record.*field.int32Value);
                break;
            case Nrbf::FieldKind::UInt64:
                UInt64(record.*field.uint64Value);
                break;
            case Nrbf::FieldKind::Boolean:
                Byte(record.*field.booleanValue ? 1 : 0);
                break;
            case Nrbf::FieldKind::DateTime:
                if constexpr (std::is_same_v<Fields, PlayerData>) DateTime(record.lastDate);
                break;
            case Nrbf::FieldKind::LocationList:
            case Nrbf::FieldKind::OrnamentMap:
                Reference(referenceId);
                break;
        }
    }
}

void NrbfWriter::WritePlayerData() {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(kRootId);
    String(Nrbf::kPlayerDataClass);
    ClassHeader(Nrbf::kPlayerDataFields, listClass_);
    FieldValues(data_, kListId);
}

void NrbfWriter::WriteList() {
    Record(RecordType::SystemClassWithMembersAndTypes);
    Int32(kListId);
    String(listClass_);
    Int32(3);
    String("_items");
    String("_size");
    String("_version");
    Byte(static_cast<uint8_t>(BinaryType::Class));
    Byte(static_cast<uint8_t>(BinaryType::Primitive));
    Byte(static_cast<uint8_t>(BinaryType::Primitive));
    String(std::string(Nrbf::kLocationDataClass) + "[]");
    // This library id belongs to the array type named just above. The list record itself has none,
    // unlike the records that ClassHeader closes with one.
    Int32(kLibraryId);
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    Reference(kItemsId);
    // Size and version are both the location count, and the array below has exactly that length.
    Int32(locationCount_);
    Int32(locationCount_);

    Record(RecordType::BinaryArray);
    Int32(kItemsId);
    Byte(static_cast<uint8_t>(Nrbf::BinaryArrayType::Single));
    Int32(1);
    Int32(locationCount_);
    Byte(static_cast<uint8_t>(BinaryType::Class));
    String(Nrbf::kLocationDataClass);
    Int32(kLibraryId);
    for (int32_t i = 0; i < locationCount_; ++i)
        Reference(kFirstLocationId + i);
}

void NrbfWriter::WriteLocation(size_t index) {
    const int32_t id = kFirstLocationId + static_cast<int32_t>(index);
    if (index == 0) {
        Record(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(Nrbf::kLocationDataClass);
        ClassHeader(Nrbf::kLocationDataFields, dictionaryClass_);
    } else {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(kFirstLocationId);
    }
    // Dictionary ids run parallel to location ids, n higher: with two locations, location 6 refers
    // to dictionary 8.
    FieldValues(data_.locationProgressList[index], id + locationCount_);
}

void NrbfWriter::WriteDictionary(size_t index) {
    const int32_t first = kFirstLocationId + locationCount_;
    const int32_t id = first + static_cast<int32_t>(index);
    if (index == 0) {
        Record(RecordType::SystemClassWithMembersAndTypes);
        Int32(id);
        String(dictionaryClass_);
        Int32(4);
        for (const char* name : {"Version", "Comparer", "HashSize", "KeyValuePairs"})
            String(name);
        for (const BinaryType type :
             {BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive, BinaryType::SystemClass})
            Byte(static_cast<uint8_t>(type));
        Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        String(comparerClass_);
        Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        String(pairClass_ + "[]");
    } else {
        Record(RecordType::ClassWithId);
        Int32(id);
        Int32(first);
    }
    const auto& ornaments = data_.locationProgressList[index].ornamentLevels;
    Int32(static_cast<int32_t>(ornaments.size()));
    Reference(kFirstLocationId + 2 * locationCount_);
    Int32(HashSize(ornaments.size()));
    Reference(kFirstLocationId + 2 * locationCount_ + 1 + static_cast<int32_t>(index));
}

// The array is written even for a location without ornaments, since its dictionary refers to this
// id regardless. The pairs sit inline, so exactly as many must follow as the length says.
void NrbfWriter::WritePairs(size_t index) {
    const auto& ornaments = data_.locationProgressList[index].ornamentLevels;
    Record(RecordType::BinaryArray);
    Int32(kFirstLocationId + 2 * locationCount_ + 1 + static_cast<int32_t>(index));
    Byte(static_cast<uint8_t>(Nrbf::BinaryArrayType::Single));
    Int32(1);
    Int32(static_cast<int32_t>(ornaments.size()));
    Byte(static_cast<uint8_t>(BinaryType::SystemClass));
    String(pairClass_);
    for (const auto& [key, level] : ornaments) {
        // One class record per file; later pairs point back at it.
        if (pairMetadataId_ == 0) {
            pairMetadataId_ = nextValueId_--;
            Record(RecordType::SystemClassWithMembersAndTypes);
            Int32(pairMetadataId_);
            String(pairClass_);
            Int32(2);
            String("key");
            String("value");
            Byte(static_cast<uint8_t>(BinaryType::String));
            Byte(static_cast<uint8_t>(BinaryType::Primitive));
            Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        } else {
            Record(RecordType::ClassWithId);
            Int32(nextValueId_--);
            Int32(pairMetadataId_);
        }
        // Each key becomes a new string object with its own id, even when another location holds
        // the same key.
        Record(RecordType::BinaryObjectString);
        Int32(nextStringId_++);
        String(key);
        Int32(level);
    }
}

void NrbfWriter::Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        Byte(static_cast<uint8_t>(bits >> shift));
}

void NrbfWriter::UInt64(uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        Byte(static_cast<uint8_t>(value >> shift));
}

// Length in 7-bit groups, low group first, then the UTF-8 bytes.
void NrbfWriter::String(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low seven bits plus the continuation bit: a length of 300 becomes
        // 0xAC, 0x02. The length counts bytes, not characters, and an empty text is a single zero
        // byte.
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::Reference(int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void NrbfWriter::DateTime(const engine::DateTime& value) {
    const auto kind = static_cast<uint64_t>(value.Kind());
    // The kind sits above the ticks in the same 64 bits, so the ticks must stay below bit
    // kDateTimeKindShift or the two would mix.
    UInt64(static_cast<uint64_t>(value.Ticks()) | (kind << Nrbf::kDateTimeKindShift));
}
