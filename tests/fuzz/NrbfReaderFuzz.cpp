// Any bytes as a park save: the reader says no or gives a record, never a
// crash; a record it gives is written and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "park/sim/NrbfReader.h"
#include "park/sim/NrbfWriter.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto record = NrbfReader::Read(std::span<const uint8_t>(data, size), &why);
    if (!record) {
        FuzzCheck(!why.empty(), "a refused save without a reason");
        return 0;
    }
    const std::vector<uint8_t> written = NrbfWriter::Write(*record);
    const auto reread = NrbfReader::Read(written, &why);
    FuzzCheck(reread.has_value(), "a record the reader gave cannot be read once written: " + why);
    FuzzCheck(NrbfWriter::Write(*reread) == written, "a record changed on its way through a save");
    return 0;
}
