#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "park/sim/NrbfFormat.h"
#include "park/sim/PlayerData.h"

// Reads a park record in the .NET remoting binary format, as the standard .NET
// binary serializer or NrbfWriter wrote it. The schema is fixed: the two park
// classes with their fields, and the list, table, pair and comparer classes
// they need; any library name. Everything else, any count or length beyond the
// limits below, and a record the park cannot open (no location, a current
// location or level out of range) makes the file unreadable. Never throws.
class NrbfReader {
  public:
    static constexpr size_t kMaxStringBytes = 1024;
    static constexpr int32_t kMaxArrayLength = 4096;
    static constexpr size_t kMaxMembers = 32;
    static constexpr size_t kMaxClasses = 32;
    static constexpr size_t kMaxLibraries = 8;
    // All values of all objects together: far above any real park, far below
    // what would strain memory.
    static constexpr size_t kMaxValues = 1 << 18;
    static constexpr size_t kMaxObjects = 1 << 16;
    static constexpr int kMaxDepth = 8;

    // Nothing when the bytes are not a readable park record; `why` then says
    // what was wrong.
    static std::optional<PlayerData> Read(std::span<const uint8_t> bytes, std::string* why = nullptr);

  private:
    struct MemberType {
        Nrbf::BinaryType binaryType = Nrbf::BinaryType::Primitive;
        Nrbf::PrimitiveType primitive = Nrbf::PrimitiveType::Int32;
    };
    enum class Shape : uint8_t { PlayerData, LocationData, List, Dictionary, Pair, Comparer };
    struct ClassInfo {
        Shape shape = Shape::PlayerData;
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;
    };
    struct Value {
        enum class Kind : uint8_t { Null, Primitive, Reference } kind = Kind::Null;
        Nrbf::PrimitiveType primitive = Nrbf::PrimitiveType::Int32;
        uint64_t bits = 0;
        int32_t id = 0;
    };
    struct Node {
        enum class Kind : uint8_t { Object, Array, String } kind = Kind::Object;
        size_t classIndex = 0;
        std::vector<Value> values;
        std::string text;
    };

    explicit NrbfReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Parsing: every record into the object table.
    void ParseStream();
    Value ReadRecord(int depth, int32_t* nullRun);
    void ReadLibrary();
    int32_t ReadClassRecord(Nrbf::RecordType type, int depth);
    int32_t ReadClassWithId(int depth);
    void ReadMemberTypes(ClassInfo& info, size_t count);
    void ReadValues(Node& node, const ClassInfo& info, int depth);
    Value ReadPrimitive(Nrbf::PrimitiveType type);
    int32_t ReadArray(Nrbf::RecordType type, int depth);
    void ReadElementType();
    // The extra information of a string, object or class member or element; false for any other kind.
    bool ReadTypeInfo(Nrbf::BinaryType type);
    void CheckLibrary(int32_t id) const;
    void CountValues(size_t count);
    void AddNode(int32_t id, Node node);
    uint8_t Peek() const;
    uint8_t Byte();
    int32_t Int32();
    uint64_t UInt64();
    std::string String();

    // Extraction: the park record from the object table.
    PlayerData ExtractPlayerData(int32_t rootId) const;
    std::vector<LocationData> ExtractLocations(const Value& list) const;
    LocationData ExtractLocation(const Value& value) const;
    std::map<std::string, int32_t> ExtractOrnaments(const Value& value) const;
    const Node& Object(const Value& value, Shape shape) const;
    const Value* Member(const Node& node, std::string_view name) const;
    const Node& Target(const Value& value) const;
    const ClassInfo& ClassOf(const Node& node) const { return classes_[node.classIndex]; }
    static void CheckUsable(const PlayerData& data);

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    int32_t rootId_ = 0;
    size_t valueCount_ = 0;
    std::map<int32_t, std::string> libraries_;
    std::vector<ClassInfo> classes_;
    std::map<int32_t, size_t> classOfObject_;
    std::map<int32_t, Node> nodes_;
};
