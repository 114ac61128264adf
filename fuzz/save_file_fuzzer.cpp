// Feeds arbitrary bytes to the save-file reader: it must reject them with an error,
// never crash, hang or allocate out of proportion.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/nrbf_reader.h"
#include "persistence/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    velkor::DecodeSaveFile(std::span(data, size));
  } catch (const velkor::SaveFileError&) {
  }
  // Every message of the input, whatever its objects, through the record reader alone.
  std::span<const std::uint8_t> rest(data, size);
  try {
    while (!rest.empty()) {
      velkor::ReadNrbfMessage(rest);
    }
  } catch (const velkor::NrbfError&) {
  }
  return 0;
}
