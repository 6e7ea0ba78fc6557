// The task checklist: ingredient dragging ticks its lines off one by one;
// the third tick opens the game manager's task panel (which asks for an
// interstitial), at most once every 5 s. Until a line is ticked it repeats
// the table label it stands for (`names`, optional): the recipe is chosen
// in play, and a line whose label is hidden is hidden too.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/text.hpp"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class tishilist : public platform::Behaviour {
  public:
    static inline platform::Ref<tishilist> instance;
    static constexpr const char* doneText = "已完成";

    std::vector<platform::Ref<platform::Text>> texts; // up to six lines
    std::vector<platform::Ref<platform::Text>> names; // what each line says until ticked
    bool istan = false;                               // the panel was opened in the last 5 s

    void start() override;
    void update() override;
    void tishiover(std::int32_t i);
    void testc();

    static void describe(platform::ClassBuilder<tishilist>& c);

  private:
    std::bitset<6> ticked_;
    void repeatNames();
};

} // namespace game
