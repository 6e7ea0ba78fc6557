// A loading overlay that takes itself away 2 seconds after it first shows.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class loadingEnable : public platform::Behaviour {
public:
    void start() override;
    void dispear(); // hides its own object

    static void describe(platform::ClassBuilder<loadingEnable>& c);
};

} // namespace game
