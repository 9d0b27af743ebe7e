/*
 * Turns the bytes of a save into PlayerData in two passes and a final check. Parsing walks the
 * stream once and stores each object as a node under its id, leaving references as bare ids
 * because they may point to objects further on. Extraction then starts at the root id and follows
 * those references, checking class, member names and types on the way. The parse must therefore be
 * complete before extraction starts. Any failure throws from wherever it is found, and Read turns
 * the exception into an empty result.
 */
#include "park/sim/NrbfReader.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>

#include "engine/storage/FileIo.h"

namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

// Carries the reason for a rejection up to Read, which catches it as a std::exception.
class Unreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a value right after the check and end a switch with it
// without a return.
[[noreturn]] void Fail(const std::string& why) {
    throw Unreadable(why);
}

// "Base[[Type, Library],[Type, Library]]" into the base and the type names;
// false for any other shape, nested generics included.
bool SplitGeneric(std::string_view name, std::string_view& base, std::vector<std::string_view>& arguments) {
    // For "B[[X, L],[Y, L]]" the base is "B" and rest becomes "[X, L],[Y, L]", with the outer pair
    // of brackets cut off. The results are views into name, which must outlive them.
    const size_t open = name.find("[[");
    if (open == std::string_view::npos || !name.ends_with("]]")) return false;
    base = name.substr(0, open);
    std::string_view rest = name.substr(open + 1, name.size() - open - 2);
    while (true) {
        if (!rest.starts_with('[')) return false;
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view argument = rest.substr(1, close - 1);
        // A bracket inside an argument means a nested generic, whose first ']' would not be the
        // argument's own end.
        if (argument.find('[') != std::string_view::npos) return false;
        // Dropping the library lets the type match whatever assembly or version wrote it. Without
        // a comma, find gives npos and the whole argument is kept.
        arguments.push_back(argument.substr(0, argument.find(',')));
        rest.remove_prefix(close + 1);
        if (rest.empty()) return true;
        if (!rest.starts_with(',')) return false;
        // After a trailing comma rest is empty, so the next round fails on the missing '['.
        rest.remove_prefix(1);
    }
}

}  // namespace

std::optional<PlayerData> NrbfReader::Read(std::span<const uint8_t> bytes, std::string* why) {
    try {
        // A fresh reader for each call, so no ids, classes or counts carry over. ParseStream must
        // run before rootId_ is used.
        NrbfReader reader(bytes);
        reader.ParseStream();
        PlayerData data = reader.ExtractPlayerData(reader.rootId_);
        CheckUsable(data);
        return data;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is itself a std::exception, so its handler has to come first to give this
        // message.
        if (why) *why = "out of memory";
    } catch (const std::exception& e) {
        if (why) *why = e.what();
    }
    return std::nullopt;
}

// ---- parsing ----

void NrbfReader::ParseStream() {
    // The header is the type byte, root id, header id, major and minor version, in that order.
    if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("no stream header");
    rootId_ = Int32();
    Int32();  // header id: unused by object graphs
    if (Int32() != Nrbf::kMajorVersion || Int32() != Nrbf::kMinorVersion) Fail("unknown format version");
    while (true) {
        // Libraries are taken in before the test for the end, so one directly before the closing
        // record is accepted too.
        while (Peek() == static_cast<uint8_t>(RecordType::BinaryLibrary))
            ReadLibrary();
        const auto type = static_cast<RecordType>(Peek());
        if (type == RecordType::MessageEnd) break;
        // Only records that define an object may stand at the top level; a lone null or reference
        // is rejected. Peek leaves the type byte in place for ReadRecord to consume.
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySingleObject:
                // The returned reference can be dropped, since the object is already in nodes_
                // under its id. The null pointer forbids a run of nulls here.
                ReadRecord(0, nullptr);
                break;
            default:
                Fail("unexpected record " + std::to_string(Peek()) + " at byte " + std::to_string(position_));
        }
    }
    Byte();
    if (position_ != bytes_.size()) Fail("data after the closing record");
}

// Reads one record with everything nested in it and returns what the parent should hold: a null,
// or a reference to an object by id. Only ReadArray passes nullRun, which receives the length of a
// run of nulls.
NrbfReader::Value NrbfReader::ReadRecord(int depth, int32_t* nullRun) {
    // Bounds the recursion through ReadValues and ReadArray. With everything nested inline,
    // PlayerData is at depth 0, a location at 3 and the key string of an ornament at 7, within the
    // limit of 8.
    if (depth > kMaxDepth) Fail("objects nested too deeply");
    while (Peek() == static_cast<uint8_t>(RecordType::BinaryLibrary))
        ReadLibrary();
    const size_t start = position_;
    const auto type = static_cast<RecordType>(Byte());
    Value value;
    switch (type) {
        case RecordType::MemberReference:
            value.kind = Value::Kind::Reference;
            value.id = Int32();
            return value;
        case RecordType::ObjectNull:
            // A default Value is a null.
            return value;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!nullRun) Fail("a run of nulls outside an array");
            *nullRun = type == RecordType::ObjectNullMultiple ? Int32() : Byte();
            // ReadArray takes a nullRun of 0 to mean an ordinary element, so a run of zero must
            // not get through.
            if (*nullRun <= 0) Fail("an empty run of nulls");
            return value;
        }
        case RecordType::BinaryObjectString: {
            const int32_t id = Int32();
            Node node;
            node.kind = Node::Kind::String;
            node.text = String();
            AddNode(id, std::move(node));
            value.id = id;
            break;
        }
        case RecordType::ClassWithId:
            value.id = ReadClassWithId(depth);
            break;
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            value.id = ReadClassRecord(type, depth);
            break;
        case RecordType::BinaryArray:
        case RecordType::ArraySingleObject:
            value.id = ReadArray(type, depth);
            break;
        default:
            Fail("unexpected record " + std::to_string(static_cast<int>(type)) + " at byte " +
                 std::to_string(start));
    }
    // Each case that breaks out of the switch has stored a node, and the parent gets only its id.
    // An object written inline thus looks the same to extraction as one referred to by id.
    value.kind = Value::Kind::Reference;
    return value;
}

void NrbfReader::ReadLibrary() {
    // Skips the type byte, which the caller has only peeked at.
    Byte();
    const int32_t id = Int32();
    std::string name = String();
    if (libraries_.size() >= kMaxLibraries) Fail("too many libraries");
    if (!libraries_.emplace(id, std::move(name)).second) Fail("library id used twice");
}

void NrbfReader::CheckLibrary(int32_t id) const {
    // Checked while parsing, so a library record must come before the first class that uses it.
    if (!libraries_.contains(id)) Fail("a class names an unknown library");
}

// Reads a class description together with its first object. Later objects of the class come as
// ClassWithId records and reuse the description.
int32_t NrbfReader::ReadClassRecord(RecordType type, int depth) {
    const bool system = type == RecordType::SystemClassWithMembersAndTypes;
    const int32_t id = Int32();
    ClassInfo info;
    const std::string name = String();
    const int32_t count = Int32();
    if (count < 0 || static_cast<size_t>(count) > kMaxMembers) Fail("bad member count in class " + name);
    ReadMemberTypes(info, static_cast<size_t>(count));
    // The library id follows the member types in the stream, so it can only be read here. System
    // classes have none.
    if (!system) CheckLibrary(Int32());

    std::string_view base;
    std::vector<std::string_view> arguments;
    const bool generic = SplitGeneric(name, base, arguments);
    using Arguments = std::vector<std::string_view>;
    const Arguments stringToInt32 = {Nrbf::kStringType, Nrbf::kInt32Type};
    // From here the class must match one of the known shapes. A park class must come with a
    // library and a collection class without one; a name in the wrong kind of record is rejected.
    if (!system && name == Nrbf::kPlayerDataClass) {
        info.shape = Shape::PlayerData;
    } else if (!system && name == Nrbf::kLocationDataClass) {
        info.shape = Shape::LocationData;
    } else if (system && generic && base == Nrbf::kListClass &&
               arguments == Arguments{Nrbf::kLocationDataClass}) {
        info.shape = Shape::List;
    } else if (system && generic && base == Nrbf::kDictionaryClass && arguments == stringToInt32) {
        info.shape = Shape::Dictionary;
    } else if (system && generic && base == Nrbf::kKeyValuePairClass && arguments == stringToInt32) {
        info.shape = Shape::Pair;
    } else if (system && generic && base.starts_with("System.Collections.Generic.") &&
               base.ends_with("EqualityComparer`1") && arguments == Arguments{Nrbf::kStringType} &&
               count == 0) {
        // Which comparer class a runtime picks for strings varies; none carries data.
        info.shape = Shape::Comparer;
    } else {
        Fail("unexpected class " + name);
    }

    if (classes_.size() >= kMaxClasses) Fail("too many classes");
    classes_.push_back(std::move(info));
    const size_t classIndex = classes_.size() - 1;
    // Registered before the values are read, so that an object nested in this one can already
    // refer to its class.
    classOfObject_[id] = classIndex;
    Node node;
    node.classIndex = classIndex;
    ReadValues(node, classes_[classIndex], depth);
    // The node is added after its nested objects. That order does no harm, as references are
    // looked up only once parsing is over.
    AddNode(id, std::move(node));
    return id;
}

int32_t NrbfReader::ReadClassWithId(int depth) {
    const int32_t id = Int32();
    // The second id names an earlier object whose class this one shares: the second location in a
    // list points at the first.
    const auto metadata = classOfObject_.find(Int32());
    if (metadata == classOfObject_.end()) Fail("a record refers to an unknown class");
    Node node;
    node.classIndex = metadata->second;
    // Lets later records name this object as their model as well.
    classOfObject_[id] = metadata->second;
    ReadValues(node, classes_[metadata->second], depth);
    AddNode(id, std::move(node));
    return id;
}

void NrbfReader::ReadMemberTypes(ClassInfo& info, size_t count) {
    // The stream holds three runs: all names, then all type bytes, then the extra information of
    // those types that have any. The loops cannot be merged.
    for (size_t i = 0; i < count; ++i) {
        std::string name = String();
        // Member looks values up by name, so a repeated name would hide the second value.
        if (std::find(info.memberNames.begin(), info.memberNames.end(), name) != info.memberNames.end())
            Fail("member " + name + " named twice");
        info.memberNames.push_back(std::move(name));
    }
    info.memberTypes.resize(count);
    for (MemberType& type : info.memberTypes)
        type.binaryType = static_cast<BinaryType>(Byte());
    for (MemberType& type : info.memberTypes) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
                type.primitive = static_cast<PrimitiveType>(Byte());
                switch (type.primitive) {
                    case PrimitiveType::Boolean:
                    case PrimitiveType::Int32:
                    case PrimitiveType::DateTime:
                    case PrimitiveType::UInt64:
                        break;
                    default:
                        Fail("unexpected primitive type " + std::to_string(static_cast<int>(type.primitive)));
                }
                break;
            case BinaryType::ObjectArray:
            // These two types have no extra information to read.
            case BinaryType::StringArray:
                break;
            default:
                if (!ReadTypeInfo(type.binaryType))
                    Fail("unexpected member type " + std::to_string(static_cast<int>(type.binaryType)));
        }
    }
}

void NrbfReader::ReadValues(Node& node, const ClassInfo& info, int depth) {
    // Counted before reserving, so the limit applies before memory is taken.
    CountValues(info.memberTypes.size());
    node.values.reserve(info.memberTypes.size());
    // A nested record may add to classes_ and move the entry that info refers to. The loop's
    // iterators point into the memberTypes buffer, which moves along with the entry; do not read
    // info itself inside or after the loop.
    for (const MemberType& type : info.memberTypes) {
        if (type.binaryType == BinaryType::Primitive)
            node.values.push_back(ReadPrimitive(type.primitive));
        else
            node.values.push_back(ReadRecord(depth + 1, nullptr));
    }
}

NrbfReader::Value NrbfReader::ReadPrimitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    switch (type) {
        case PrimitiveType::Boolean:
            value.bits = Byte();
            if (value.bits > 1) Fail("a boolean that is neither 0 nor 1");
            break;
        case PrimitiveType::Int32:
            // Going through uint32_t keeps the upper half zero: -1 is stored as 0xFFFFFFFF, and
            // extraction casts it back the same way.
            value.bits = static_cast<uint32_t>(Int32());
            break;
        case PrimitiveType::UInt64:
            value.bits = UInt64();
            break;
        default:
            // Only DateTime gets here, as ReadMemberTypes lets four primitives through. The kind
            // bits are masked off before the range test, because they would make any UTC or local
            // date look too large.
            value.bits = UInt64();
            if ((value.bits & Nrbf::kDateTimeTicksMask) > static_cast<uint64_t>(engine::DateTime::kMaxTicks))
                Fail("a date beyond the calendar");
            break;
    }
    return value;
}

int32_t NrbfReader::ReadArray(RecordType type, int depth) {
    const int32_t id = Int32();
    // Only a BinaryArray states its shape, rank and element type. An ArraySingleObject goes
    // straight from its id to its length.
    if (type == RecordType::BinaryArray) {
        if (Byte() != static_cast<uint8_t>(Nrbf::BinaryArrayType::Single))
            Fail("an array of unexpected shape");
        if (Int32() != 1) Fail("an array of more than one dimension");
    }
    const int32_t length = Int32();
    if (length < 0 || length > kMaxArrayLength) Fail("bad array length " + std::to_string(length));
    if (type == RecordType::BinaryArray) ReadElementType();

    Node node;
    node.kind = Node::Kind::Array;
    // Charges the declared length at once, since a run of nulls can fill thousands of slots from a
    // few bytes.
    CountValues(static_cast<size_t>(length));
    node.values.reserve(static_cast<size_t>(length));
    while (node.values.size() < static_cast<size_t>(length)) {
        int32_t nullRun = 0;
        Value element = ReadRecord(depth + 1, &nullRun);
        if (nullRun == 0) {
            node.values.push_back(element);
        } else {
            // The loop condition keeps the subtraction above zero. With length 10 and 3 elements
            // read, a run of 7 fits and a run of 8 fails.
            if (static_cast<size_t>(nullRun) > static_cast<size_t>(length) - node.values.size())
                Fail("a run of nulls beyond the end of its array");
            // The added slots are default Values, that is nulls.
            node.values.resize(node.values.size() + static_cast<size_t>(nullRun));
        }
    }
    AddNode(id, std::move(node));
    return id;
}

void NrbfReader::ReadElementType() {
    // The type is read to move past it and to reject primitive arrays, but is not kept; extraction
    // checks each element it uses.
    if (!ReadTypeInfo(static_cast<BinaryType>(Byte()))) Fail("an array of unexpected element type");
}

bool NrbfReader::ReadTypeInfo(BinaryType type) {
    switch (type) {
        case BinaryType::String:
        case BinaryType::Object:
            return true;
        case BinaryType::SystemClass:
            // Read only to step over the class name; the nested object's own record decides its
            // shape.
            String();
            return true;
        case BinaryType::Class:
            String();
            CheckLibrary(Int32());
            return true;
        default:
            return false;
    }
}

void NrbfReader::CountValues(size_t count) {
    // One call adds at most kMaxArrayLength, so the sum cannot wrap before the test below.
    valueCount_ += count;
    if (valueCount_ > kMaxValues) Fail("too many values");
}

void NrbfReader::AddNode(int32_t id, Node node) {
    // Id 0 is refused, so a Value's default id never names an object.
    if (id == 0) Fail("object id 0");
    if (nodes_.size() >= kMaxObjects) Fail("too many objects");
    if (!nodes_.emplace(id, std::move(node)).second) Fail("object id " + std::to_string(id) + " used twice");
}

uint8_t NrbfReader::Peek() const {
    // The single bounds check behind Byte, Int32 and UInt64. String, which copies a block at once,
    // makes its own.
    if (position_ >= bytes_.size()) Fail("the file ends early");
    return bytes_[position_];
}

uint8_t NrbfReader::Byte() {
    const uint8_t value = Peek();
    ++position_;
    return value;
}

int32_t NrbfReader::Int32() {
    uint32_t bits = 0;
    // Lowest byte first, whatever the machine's own order: 2C 01 00 00 gives 300.
    for (int shift = 0; shift < 32; shift += 8)
        bits |= static_cast<uint32_t>(Byte()) << shift;
    return static_cast<int32_t>(bits);
}

uint64_t NrbfReader::UInt64() {
    uint64_t bits = 0;
    for (int shift = 0; shift < 64; shift += 8)
        bits |= static_cast<uint64_t>(Byte()) << shift;
    return bits;
}

std::string NrbfReader::String() {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
        // The length comes in groups of seven bits, lowest first, with the top bit set while more
        // follow: C8 01 is 72 + (1 << 7) = 200.
        const uint8_t byte = Byte();
        // The fifth byte may add just three bits, which keeps the length below 2^31. As its top
        // bit must be clear too, the loop ends here at the latest.
        if (group == 4 && byte > 0x07) Fail("bad string length");
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    if (length > kMaxStringBytes) Fail("a string of " + std::to_string(length) + " bytes");
    // Compared with the bytes left rather than by adding to position_, and tested before the copy
    // below reads them.
    if (length > bytes_.size() - position_) Fail("the file ends early");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    if (!engine::FileIo::IsValidUtf8(text)) Fail("a string that is not UTF-8");
    return text;
}

// ---- extraction ----

const NrbfReader::Node& NrbfReader::Target(const Value& value) const {
    // Nulls and primitives both fail here, so callers that allow a null must test for it first.
    if (value.kind != Value::Kind::Reference) Fail("a value is missing");
    const auto it = nodes_.find(value.id);
    if (it == nodes_.end()) Fail("a reference to unknown object " + std::to_string(value.id));
    return it->second;
}

const NrbfReader::Node& NrbfReader::Object(const Value& value, Shape shape) const {
    const Node& node = Target(value);
    // The kind is tested first because classIndex means nothing for arrays and strings, where it
    // stays 0.
    if (node.kind != Node::Kind::Object || ClassOf(node).shape != shape)
        Fail("an object of unexpected class");
    return node;
}

const NrbfReader::Value* NrbfReader::Member(const Node& node, std::string_view name) const {
    const auto& names = ClassOf(node).memberNames;
    const auto it = std::find(names.begin(), names.end(), name);
    // Names and values share their positions, because ReadValues adds exactly one value per
    // member. A null result means the class has no such member; a member that holds null still
    // gives a pointer.
    return it == names.end() ? nullptr : &node.values[static_cast<size_t>(it - names.begin())];
}

namespace {

// A template because Value is a private type of NrbfReader that a free function cannot name.
template <class Value>
uint64_t PrimitiveBits(const Value* value, PrimitiveType type, std::string_view name) {
    if (!value || value->kind != Value::Kind::Primitive || value->primitive != type)
        Fail("member " + std::string(name) + " is missing or of the wrong type");
    return value->bits;
}

// Fills the number and boolean fields of either record from one table. member maps a name to its
// value or to null, and a null fails in PrimitiveBits.
template <class Record, class Value, class MemberOf, size_t N>
void ReadFields(Record& record, const std::array<Nrbf::Field<Record>, N>& fields, MemberOf member) {
    for (const auto& field : fields) {
        const Value* value = member(field.name);
        switch (field.kind) {
            case Nrbf::FieldKind::Int32:
                record.*field.int32Value = static_cast<int32_t>(
                    static_cast<uint32_t>(PrimitiveBits(value, PrimitiveType::Int32, field.name)));
                break;
            case Nrbf::FieldKind::UInt64:
                record.*field.uint64Value = PrimitiveBits(value, PrimitiveType::UInt64, field.name);
                break;
            case Nrbf::FieldKind::Boolean:
                record.*field.booleanValue = PrimitiveBits(value, PrimitiveType::Boolean, field.name) != 0;
                break;
            default:
                // Dates, lists and maps are left to the calling Extract method.
                break;
        }
    }
}

// The two kind bits are all that is left after the shift, so 2, an ordinary local time, and 3
// reach the default.
engine::DateTimeKind KindOf(uint64_t bits) {
    switch (bits >> Nrbf::kDateTimeKindShift) {
        case 0:
            return engine::DateTimeKind::Unspecified;
        case 1:
            return engine::DateTimeKind::Utc;
        default:  // 3 marks a local time in the hour a clock change repeats
            return engine::DateTimeKind::Local;
    }
}

}  // namespace

PlayerData NrbfReader::ExtractPlayerData(int32_t rootId) const {
    Value root;
    root.kind = Value::Kind::Reference;
    root.id = rootId;
    const Node& node = Object(root, Shape::PlayerData);
    // Names are unique, and every listed field is looked up by name below, so an equal count
    // proves there are no others.
    if (ClassOf(node).memberNames.size() != Nrbf::kPlayerDataFields.size())
        Fail("PlayerData has other fields");
    const auto member = [&](std::string_view name) { return Member(node, name); };
    PlayerData data;
    ReadFields<PlayerData, Value>(data, Nrbf::kPlayerDataFields, member);
    const uint64_t date = PrimitiveBits(member("lastDate"), PrimitiveType::DateTime, "lastDate");
    // Splits the stored number into ticks and kind.
    data.lastDate = engine::DateTime(static_cast<int64_t>(date & Nrbf::kDateTimeTicksMask), KindOf(date));
    const Value* list = member("locationProgressList");
    if (!list) Fail("member locationProgressList is missing");
    data.locationProgressList = ExtractLocations(*list);
    return data;
}

std::vector<LocationData> NrbfReader::ExtractLocations(const Value& list) const {
    const Node& node = Object(list, Shape::List);
    const Value* items = Member(node, "_items");
    const Value* size = Member(node, "_size");
    // "_version" may be absent, but nothing else may be present.
    const size_t known = 2 + (Member(node, "_version") ? 1 : 0);
    if (!items || ClassOf(node).memberNames.size() != known) Fail("a list of unexpected shape");
    const auto count =
        static_cast<int32_t>(static_cast<uint32_t>(PrimitiveBits(size, PrimitiveType::Int32, "_size")));
    const Node& array = Target(*items);
    // The array may be longer than the list, as a .NET list keeps spare capacity. With _size 3 and
    // 4 slots, the last slot is ignored; a null among the first three fails in ExtractLocation.
    if (array.kind != Node::Kind::Array || count < 0 || static_cast<size_t>(count) > array.values.size())
        Fail("a list of unexpected size");
    std::vector<LocationData> locations;
    for (int32_t i = 0; i < count; ++i)
        locations.push_back(ExtractLocation(array.values[static_cast<size_t>(i)]));
    return locations;
}

LocationData NrbfReader::ExtractLocation(const Value& value) const {
    const Node& node = Object(value, Shape::LocationData);
    const Value* ornaments = Member(node, "ornamentLevels");
    // An earlier layout had no ornament map at all.
    const size_t expected = Nrbf::kLocationDataFields.size() - (ornaments ? 0 : 1);
    if (ClassOf(node).memberNames.size() != expected) Fail("LocationData has other fields");
    LocationData location;
    ReadFields<LocationData, Value>(location, Nrbf::kLocationDataFields,
                                    [&](std::string_view name) { return Member(node, name); });
    // A missing or null map leaves ornamentLevels empty.
    if (ornaments && ornaments->kind != Value::Kind::Null)
        location.ornamentLevels = ExtractOrnaments(*ornaments);
    return location;
}

std::map<std::string, int32_t> NrbfReader::ExtractOrnaments(const Value& value) const {
    const Node& node = Object(value, Shape::Dictionary);
    const Value* comparer = Member(node, "Comparer");
    const Value* pairs = Member(node, "KeyValuePairs");
    // The results are dropped: these calls only insist that both members exist and are Int32.
    PrimitiveBits(Member(node, "Version"), PrimitiveType::Int32, "Version");
    PrimitiveBits(Member(node, "HashSize"), PrimitiveType::Int32, "HashSize");
    // Comparer, Version and HashSize, plus KeyValuePairs where there is one.
    if (!comparer || ClassOf(node).memberNames.size() != 3u + (pairs ? 1 : 0))
        Fail("a table of unexpected shape");
    // Called for its check alone; a null comparer is accepted.
    if (comparer->kind != Value::Kind::Null) Object(*comparer, Shape::Comparer);

    std::map<std::string, int32_t> ornaments;
    // No pairs member, or a null one, stands for an empty table.
    if (!pairs || pairs->kind == Value::Kind::Null) return ornaments;
    const Node& array = Target(*pairs);
    if (array.kind != Node::Kind::Array) Fail("table entries that are not an array");
    for (const Value& element : array.values) {
        const Node& pair = Object(element, Shape::Pair);
        const Value* key = Member(pair, "key");
        // With two members in all, and "value" required below, the pair holds exactly these two.
        if (!key || ClassOf(pair).memberNames.size() != 2) Fail("a table entry of unexpected shape");
        const Node& text = Target(*key);
        if (text.kind != Node::Kind::String) Fail("a table key that is not a string");
        const auto level = static_cast<int32_t>(
            static_cast<uint32_t>(PrimitiveBits(Member(pair, "value"), PrimitiveType::Int32, "value")));
        // emplace leaves an existing key untouched and reports it, so a repeat is rejected instead
        // of one level silently winning.
        if (!ornaments.emplace(text.text, level).second) Fail("table key " + text.text + " given twice");
    }
    return ornaments;
}

// The park indexes its tables by these values, so a record outside them is
// as unusable as a damaged one.
void NrbfReader::CheckUsable(const PlayerData& data) {
    const auto& locations = data.locationProgressList;
    if (locations.empty()) Fail("no location");
    if (data.currentLocation < 0 || static_cast<size_t>(data.currentLocation) >= locations.size())
        Fail("current location " + std::to_string(data.currentLocation) + " is not open");
    for (size_t i = 0; i < locations.size(); ++i) {
        // Each location must sit at the index equal to its number, so currentLocation can serve as
        // both.
        if (locations[i].locationNumber != static_cast<int32_t>(i))
            Fail("location " + std::to_string(i) + " is numbered " +
                 std::to_string(locations[i].locationNumber));
        // Driven by the field table, so an Int32 field added there is checked here without further
        // code.
        for (const auto& field : Nrbf::kLocationDataFields)
            if (field.int32Value && locations[i].*field.int32Value < 0)
                Fail(std::string(field.name) + " of location " + std::to_string(i) + " is negative");
        for (const auto& [name, level] : locations[i].ornamentLevels)
            if (level < 0) Fail("ornament " + name + " of location " + std::to_string(i) + " is negative");
    }
}
