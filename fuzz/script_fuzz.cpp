// A headless script: every text parses to commands or to one error naming
// its line.
#include "app/script_parser.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::app::ParsedScript parsed = platform::app::parseScript(text, "fuzzed.txt");
    if (parsed.script.has_value() == parsed.error.has_value()) std::abort();
    if (parsed.error) platform::app::formatScriptError("fuzzed.txt", *parsed.error);
    return 0;
}
