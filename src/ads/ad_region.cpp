/*
 * Translates regions to and from data and holds the one the program was told to run as. Writing
 * prefers the name; reading takes a name or a number and throws on anything else. The told region
 * is one value for the whole process, and ADManager::awake reads it, so setBuildRegion must be
 * called before a manager is created to affect it.
 */
#include "ads/ad_region.hpp"

#include <stdexcept>
#include <string>

namespace game {
namespace {

constexpr std::pair<gnhw, const char*> kNames[] = {{gnhw::EN, "EN"}, {gnhw::CN, "CN"}, {gnhw::APP, "APP"}};

} // namespace

void to_json(platform::Value& j, gnhw g) {
    for (auto& [value, name] : kNames)
        if (value == g) {
            j = name;
            return;
        }
    // Only a value outside the table gets here, and it is written as its plain number.
    j = static_cast<int>(g);
}

void from_json(const platform::Value& j, gnhw& g) {
    if (j.is_number_integer()) {
        int n = j.get<int>();
        // Checked before the cast, so no value without an enumerator gets in: 1 becomes CN, 3
        // throws.
        if (n < 0 || n > 2) throw std::invalid_argument("region " + std::to_string(n) + " is not 0, 1 or 2");
        g = static_cast<gnhw>(n);
        return;
    }
    if (!j.is_string()) throw std::invalid_argument("region is written as EN, CN, APP or 0 to 2");
    const std::string s = j.get<std::string>();
    // The match is exact, so "cn" in small letters is refused.
    for (auto& [value, name] : kNames)
        if (s == name) {
            g = value;
            return;
        }
    throw std::invalid_argument("unknown region '" + s + "' (one of EN, CN, APP)");
}

} // namespace game

namespace game {
namespace {
std::optional<gnhw>& toldRegion() {
    static std::optional<gnhw> region;
    return region;
}
} // namespace

void setBuildRegion(std::optional<gnhw> region) {
    toldRegion() = region;
}

std::optional<gnhw> buildRegion() {
    return toldRegion();
}

} // namespace game
