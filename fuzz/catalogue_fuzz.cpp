// A catalogue file, decoded as the type its "type" names, loaded as the game loads
// one: it loads, or it is refused with one LoadError. Any other exception, a
// crash, a hang or a sanitizer report is a finding.
#include "app/data_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::app::DataCheck check(PIZZA_FUZZ_DATA, PIZZA_FUZZ_WORK);
    check.load(platform::app::DataKind::Catalogue,
               std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
