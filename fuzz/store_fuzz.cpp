// The store's file as the store reads it: any text decodes to values, kept
// entries and foreign parts, or is refused as a whole, and what decoded
// encodes again and reads back the same.
#include "platform/store/store_json.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace sj = platform::store_json;
    const sj::Decoded first = sj::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.ok) return 0;
    const sj::Decoded again = sj::decode(sj::encode(first.values, first.kept));
    if (!again.ok || again.values != first.values) std::abort();
    return 0;
}
