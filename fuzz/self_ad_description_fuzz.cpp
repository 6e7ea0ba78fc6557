// The self-ad's description comes from the host: any bytes must parse
// without a crash or a read past the text, and what comes out must keep
// the parser's bounds. A broken bound aborts, so the fuzzer reports it.
#include "ads/self_ad_description.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::SelfAdDescription ad = game::SelfAdDescription::parse(text);
    if (ad.entries().size() > game::maxSelfAdEntries) std::abort();
    for (const auto& [key, value] : ad.entries()) {
        if (key.empty() || value.size() > game::maxSelfAdValue) std::abort();
        if (key.find(';') != std::string_view::npos || key.find(',') != std::string_view::npos) std::abort();
        if (value.find(';') != std::string_view::npos) std::abort();
        if (text.find(key) == std::string_view::npos) std::abort();
    }
    for (std::string_view key : {"clickBnText", "logo", "img", "icon"})
        (void)game::isUsablePictureAddress(ad.value(key));
    return 0;
}
