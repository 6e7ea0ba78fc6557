#include "ads/tishilist.hpp"

#include "ads/task_panel.hpp"
#include "platform/core/engine.hpp"

namespace game {

void tishilist::start() {
    instance = this;
}

void tishilist::tishiover(std::int32_t i) {
    if (i < 0 || i > 5 || static_cast<std::size_t>(i) >= texts.size() || !texts[i]) return;
    texts[i]->text = "已完成";
    if (i != 2 || istan) return;
    if (TaskPanel* panel = engine().service<TaskPanel>()) panel->showtishi();
    istan = true;
    invoke("testc", 5);
}

void tishilist::testc() {
    istan = false;
}

void tishilist::describe(platform::ClassBuilder<tishilist>& c) {
    c.field("texts", &tishilist::texts)
        .field("istan", &tishilist::istan)
        .op("tishiover", &tishilist::tishiover)
        .op("testc", &tishilist::testc);
}

} // namespace game
