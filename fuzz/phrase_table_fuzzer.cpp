// libFuzzer's entry point for the phrase table target (fuzz_targets.h says what it does).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvik::fuzz::PhraseTable(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
