/*
 * Shows the parent area and holds the gate open for as long as it is up. Open goes through the
 * gate's question, show takes the hold, and release gives it back, whether it is reached from
 * Close or from onDisable. The holding_ flag pairs the two, so repeated calls move the gate's
 * count by one each way at most.
 */
#include "core/young/parent_area.hpp"

#include "ads/ad_manager.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/young/parent_gate.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "sound/sound_manager.hpp"

namespace game {

void ParentArea::Open() {
    ParentGate* gate = ParentGate::of(engine());
    if (!gate) return;
    // The answer may come after this object is gone, so the callback keeps a Ref and tests it.
    gate->ask("parent area", [self = platform::Ref<ParentArea>(this)] {
        if (self) self->show();
    });
}

void ParentArea::show() {
    if (MenuManager* menus = MenuManager::ofScene(engine()))
        menus->ShowPopUpMenu(&object());
    else
        object().setActive(true);
    // Showing an area that is already up must not add a second hold, since release gives back just
    // one.
    if (!holding_) {
        if (ParentGate* gate = ParentGate::of(engine())) gate->holdOpen();
        holding_ = true;
    }
    showMarks();
    platform::Log::line("parent area open");
}

void ParentArea::Close() {
    release();
    showMarks();
    if (MenuManager* menus = MenuManager::ofScene(engine()))
        menus->ClosePopUpMenu(&object());
    else
        object().setActive(false);
}

void ParentArea::release() {
    if (!holding_) return;
    holding_ = false;
    if (ParentGate* gate = ParentGate::of(engine())) gate->release();
    platform::Log::line("parent area closed");
}

void ParentArea::SwitchInterstitials() {
    const bool off = !ADManager::noInterstitials;
    // Without an ad manager the static is set directly, so showMarks still reads the new value.
    if (ADManager::instance)
        ADManager::instance->setNoInterstitials(off);
    else
        ADManager::noInterstitials = off;
    if (auto* store = engine().service<platform::KeyValueStore>()) {
        store->setInt(kNoInterstitialsKey, off ? 1 : 0);
        store->save();
    }
    platform::Log::line(off ? "parent area: no interstitials" : "parent area: interstitials allowed");
    showMarks();
}

void ParentArea::ShowRating() {
    MenuManager* menus = MenuManager::ofScene(engine());
    if (!menus || !menus->ratePopUp) return;
    menus->ratePopUp->setAsLastSibling(); // over the area, which comes later among the pop-ups
    menus->ShowPopUpMenu(menus->ratePopUp.get());
}

void ParentArea::showMarks() {
    if (noInterstitialsMark) noInterstitialsMark->setActive(ADManager::noInterstitials);
    for (auto& mark : soundOffMarks)
        if (mark) mark->setActive(SoundManager::soundOn == 0);
}

void ParentArea::onEnable() {
    // The sound or ad setting may have changed while the area was hidden.
    showMarks();
}

void ParentArea::onDisable() {
    // Covers an area disabled without Close, whose hold would otherwise leave the gate open.
    release();
}

void ParentArea::describe(platform::ClassBuilder<ParentArea>& c) {
    c.field("noInterstitialsMark", &ParentArea::noInterstitialsMark)
        .field("soundOffMarks", &ParentArea::soundOffMarks);
    c.op("Open", &ParentArea::Open)
        .op("Close", &ParentArea::Close)
        .op("SwitchInterstitials", &ParentArea::SwitchInterstitials);
    c.op("ShowRating", &ParentArea::ShowRating);
}

} // namespace game
