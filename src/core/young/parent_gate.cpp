/*
 * Keeps at most one pending action and runs it once its question is answered rightly. A departure
 * comes in through guard, which hands its function to ask; ask draws the question and shows the
 * pop-up, and answer or close settles it. Both do nothing unless an action is pending, so a late
 * or repeated call has no effect.
 */
#include "core/young/parent_gate.hpp"

#include "ads/ad_manager.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/young/parent_gate_pop_up.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/template.hpp"

#include <exception>
#include <utility>

namespace game {

using platform::Log;
using platform::SceneObject;

ParentGate::ParentGate(platform::Engine& engine, unsigned seed) : engine_(engine), random_(seed) {
    // The lambda captures this, so the guard must not outlast the gate; the destructor puts the
    // previous one back.
    previous_ = platform::setDepartureGuard([this](platform::Departure& d) { return guard(d); });
}

ParentGate::~ParentGate() {
    platform::setDepartureGuard(std::move(previous_));
}

ParentGate* ParentGate::of(platform::Engine& engine) {
    return engine.service<ParentGate>();
}

// Returns true when the gate has taken over d.go, false when it leaves the departure alone.
bool ParentGate::guard(platform::Departure& d) {
    if (open()) return false;
    ask(d.what, std::move(d.go));
    return true;
}

std::string ParentGate::questionText() const {
    // Without an ad manager there is no locale to read, and the question is in English.
    const bool chinese = ADManager::instance && ADManager::instance->Locale_area == gnhw::CN;
    return gateQuestionText(question_, chinese);
}

void ParentGate::ask(std::string what, std::function<void()> go) {
    if (open()) {
        ++passing_;
        if (go) go();
        --passing_;
        return;
    }
    // Has to precede the new assignment: refuse logs the old action's name and removes its pop-up.
    if (pending_) refuse("another question");
    pending_ = Pending{std::move(what), std::move(go)};
    question_ = drawGateQuestion(random_);
    Log::line("parent gate shown: " + pending_->what);
    showPopUp();
    // With no pop-up nobody could answer, so the action is dropped without running.
    if (!popUp_) refuse("no gate to show");
}

void ParentGate::answer(int index) {
    if (!pending_) return;
    if (index != question_.rightAnswer) {
        refuse("wrong answer");
        return;
    }
    Pending p = std::move(*pending_);
    // Cleared before hidePopUp, because disabling the pop-up calls close(), which would log a
    // refusal for a question just passed.
    pending_.reset();
    Log::line("parent gate passed: " + p.what);
    hidePopUp();
    ++passing_;
    try {
        if (p.go) p.go();
    } catch (...) {
        --passing_;
        throw;
    }
    --passing_;
}

void ParentGate::close() {
    if (pending_) refuse("closed");
}

void ParentGate::refuse(const std::string& why) {
    if (!pending_) return;
    Log::line("parent gate refused: " + pending_->what + " (" + why + ")");
    // Cleared first here too, so the close() that comes from hiding the pop-up does not refuse a
    // second time.
    pending_.reset();
    hidePopUp();
}

SceneObject* ParentGate::popUp() {
    if (popUp_) return popUp_.get();
    auto* templates = engine_.service<platform::TemplateLibrary>();
    if (!templates) return nullptr;
    platform::TemplateRef t;
    try {
        t = templates->get(kPopUpTemplate);
    } catch (const std::exception& e) {
        Log::warning(std::string("parent gate: ") + e.what());
        return nullptr;
    }
    SceneObject* parent = engine_.find("Canvas/PopUps");
    if (!parent) parent = engine_.find("Canvas");
    SceneObject* made = engine_.instantiate(t, parent);
    popUp_ = platform::Ref<SceneObject>(made);
    return made;
}

void ParentGate::showPopUp() {
    SceneObject* o = popUp();
    if (!o) return;
    auto* view = o->get<ParentGatePopUp>();
    if (!view) {
        popUp_ = {};
        return;
    }
    o->setActive(true);
    o->setAsLastSibling();
    view->showQuestion(questionText(), question_.answers);
    if (MenuManager* menus = MenuManager::ofScene(engine_)) menus->ShowPopUpMenu(o);
}

void ParentGate::hidePopUp() {
    // At once: a closing gate must not take another tap. A fresh copy for
    // the next question, so that nothing still closing this one (the menu
    // manager's back key) can close that.
    if (!popUp_) return;
    SceneObject* o = popUp_.get();
    popUp_ = {};
    o->setActive(false);
    engine_.destroy(o);
}

} // namespace game
