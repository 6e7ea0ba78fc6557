// One text or picture with its wording in the other language given right
// on it, for what the table does not hold: shown only when the display
// language differs from the authoring one.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/render/sprite.hpp"

#include <memory>
#include <string>

namespace game {

class ItemTransalte : public platform::Behaviour {
public:
    std::string transstr;
    std::shared_ptr<platform::Sprite> trancsprite;

    void start() override;
    static void describe(platform::ClassBuilder<ItemTransalte>& c);
};

} // namespace game
