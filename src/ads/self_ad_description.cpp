/*
 * Cuts the host's text into key and value pairs within fixed limits and finds a value by scanning
 * them in order. Malformed text is no error: a piece without a comma becomes a key with an empty
 * value.
 */
#include "ads/self_ad_description.hpp"

#include "platform/host/url_rules.hpp"

#include <algorithm>

namespace game {

SelfAdDescription SelfAdDescription::parse(std::string_view text) {
    SelfAdDescription d;
    text = text.substr(0, std::min(text.size(), maxSelfAdDescription));
    while (!text.empty() && d.entries_.size() < maxSelfAdEntries) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view entry = text.substr(0, end);
        // Steps over the ";" as well; the last entry has none, so end + 1 would pass the end and
        // is cut back to the size.
        text.remove_prefix(std::min(end + 1, text.size()));

        const std::size_t comma = entry.find(',');
        const std::string_view key = entry.substr(0, std::min(comma, entry.size()));
        std::string_view value =
            comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
        if (key.empty()) continue;
        // The key still goes in with its empty value, so a later duplicate cannot replace it.
        if (value.size() > maxSelfAdValue) value = {};
        const bool known =
            std::any_of(d.entries_.begin(), d.entries_.end(), [&](const auto& e) { return e.first == key; });
        if (!known) d.entries_.emplace_back(key, value);
    }
    return d;
}

std::string_view SelfAdDescription::value(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return {};
}

bool isUsablePictureAddress(std::string_view url) {
    return (url.ends_with(".jpg") || url.ends_with(".png")) && platform::isDownloadableUrl(url);
}

} // namespace game
