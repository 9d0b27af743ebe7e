#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "park/sim/NrbfFormat.h"
#include "park/sim/PlayerData.h"

// Writes the park's record in the .NET remoting binary format, laid out as the
// standard .NET binary serializer lays out these classes, so either side can
// read what the other wrote.
class NrbfWriter {
  public:
    static std::vector<uint8_t> Write(const PlayerData& data,
                                      std::string_view libraryName = Nrbf::kDefaultLibrary);

  private:
    NrbfWriter(const PlayerData& data, std::string_view libraryName);

    void WriteAll();
    void WritePlayerData();
    void WriteList();
    void WriteLocation(size_t index);
    void WriteDictionary(size_t index);
    void WritePairs(size_t index);

    void Record(Nrbf::RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Byte(uint8_t value) { out_.push_back(value); }
    void Int32(int32_t value);
    void UInt64(uint64_t value);
    void String(std::string_view text);
    void Reference(int32_t id);
    void DateTime(const engine::DateTime& value);
    template <class Fields>
    void FieldValues(const Fields& record, int32_t referenceId);
    template <class Fields, size_t N>
    void ClassHeader(const std::array<Nrbf::Field<Fields>, N>& fields, std::string_view referenceClass);

    const PlayerData& data_;
    std::string library_;
    std::string listClass_;
    std::string dictionaryClass_;
    std::string pairClass_;
    std::string comparerClass_;
    int32_t locationCount_;
    int32_t nextStringId_;
    int32_t nextValueId_ = -1;
    int32_t pairMetadataId_ = 0;
    std::vector<uint8_t> out_;
};
