// The region a build is made for. Anything but EN is a domestic build:
// Chinese toasts, the ad level taken from the host, the logo splash.
// In data it is written by name ("CN") or by number (1).
#pragma once

#include "platform/base/value.hpp"

#include <optional>

namespace game {

enum class gnhw : int { EN = 0, CN = 1, APP = 2 };

// The region the program was told to run as (the command line's
// --region); unset, each manager keeps the Locale_area of its data.
void setBuildRegion(std::optional<gnhw> region);
std::optional<gnhw> buildRegion();

void to_json(platform::Value& j, gnhw g);
void from_json(const platform::Value& j, gnhw& g);

} // namespace game
