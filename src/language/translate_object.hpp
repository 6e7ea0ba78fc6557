// Translation asked for by an object itself: TranslateObject translates its
// subtree on its first frame (for things made after the scene's canvas was
// translated), TranslateObject_enable whenever changetext is called.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class TranslateObject : public platform::Behaviour {
public:
    void start() override;
    static void describe(platform::ClassBuilder<TranslateObject>& c);
};

class TranslateObject_enable : public platform::Behaviour {
public:
    void changetext();
    static void describe(platform::ClassBuilder<TranslateObject_enable>& c);
};

} // namespace game
