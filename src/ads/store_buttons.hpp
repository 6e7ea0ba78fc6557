// The more-games and privacy-policy buttons. Both call the host's own
// screens directly on the manager's host class. More games exist only in a
// domestic build that has them and is not the application edition; the
// privacy policy only in a domestic build.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class MoreScript : public platform::Behaviour {
public:
    void start() override;
    void clickMore();
    static void describe(platform::ClassBuilder<MoreScript>& c);
};

class YszcScripte : public platform::Behaviour {
public:
    void start() override;
    void clickMore();
    static void describe(platform::ClassBuilder<YszcScripte>& c);
};

} // namespace game
