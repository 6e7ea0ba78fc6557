// The task checklist: ingredient dragging ticks its lines off one by one;
// the third tick opens the game manager's task panel (which asks for an
// interstitial), at most once every 5 s.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/text.hpp"

#include <cstdint>
#include <vector>

namespace game {

class tishilist : public platform::Behaviour {
  public:
    static inline platform::Ref<tishilist> instance;

    std::vector<platform::Ref<platform::Text>> texts; // up to six lines
    bool istan = false;                               // the panel was opened in the last 5 s

    void start() override;
    void tishiover(std::int32_t i);
    void testc();

    static void describe(platform::ClassBuilder<tishilist>& c);
};

} // namespace game
