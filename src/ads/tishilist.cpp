/*
 * Copies each line's text and visibility from its label until tishiover marks the line in ticked_;
 * from then on the line keeps its done text. The copy runs at start and again on each update, so a
 * label changed in play is followed.
 */
#include "ads/tishilist.hpp"

#include "ads/shown_wording.hpp"
#include "ads/task_panel.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

void tishilist::start() {
    instance = this;
    repeatNames();
}

void tishilist::update() {
    repeatNames();
}

void tishilist::repeatNames() {
    for (std::size_t i = 0; i < texts.size() && i < names.size() && i < ticked_.size(); ++i) {
        if (!texts[i] || !names[i] || ticked_[i]) continue;
        if (texts[i]->text != names[i]->text) texts[i]->text = names[i]->text;
        const bool shown = names[i]->object().activeInHierarchy();
        if (texts[i]->object().activeSelf() != shown) texts[i]->object().setActive(shown);
    }
}

void tishilist::tishiover(std::int32_t i) {
    // The limit of 5 matches the six bits of ticked_, whose operator[] does no range check.
    if (i < 0 || i > 5 || static_cast<std::size_t>(i) >= texts.size() || !texts[i]) return;
    const ShownWording* wording = engine().service<ShownWording>();
    texts[i]->text = wording ? wording->shown(doneText) : doneText;
    ticked_[static_cast<std::size_t>(i)] = true;
    if (i != 2 || istan) return;
    if (TaskPanel* panel = engine().service<TaskPanel>()) panel->showtishi();
    // Set even when no panel is registered; further ticks of the third line (i = 2) open nothing
    // until testc clears it.
    istan = true;
    invoke("testc", 5);
}

void tishilist::testc() {
    istan = false;
}

void tishilist::describe(platform::ClassBuilder<tishilist>& c) {
    c.field("texts", &tishilist::texts)
        .field("names", &tishilist::names)
        .field("istan", &tishilist::istan)
        .op("tishiover", &tishilist::tishiover)
        .op("testc", &tishilist::testc);
}

} // namespace game
