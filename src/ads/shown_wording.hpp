// The wording the player sees for a text the ad module writes in Chinese
// (the checklist's "已完成"): an engine service, so the ad module needs
// nothing of the language module. The live language manager registers one
// that reads the translation table; without one the Chinese text shows.
#pragma once

#include <string>

namespace game {

class ShownWording {
public:
    virtual ~ShownWording() = default;
    virtual std::string shown(const std::string& chinese) const = 0;
};

} // namespace game
