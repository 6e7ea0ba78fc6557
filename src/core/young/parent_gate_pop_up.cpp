/*
 * Writes the gate's question into labels and passes button taps and the back key on to the
 * engine's gate, which does the judging.
 */
#include "core/young/parent_gate_pop_up.hpp"

#include "core/young/parent_gate.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/text.hpp"

namespace game {

namespace {

void setLabel(platform::SceneObject* o, const std::string& text) {
    if (auto* t = o ? o->get<platform::Text>() : nullptr) t->text = text;
}

} // namespace

void ParentGatePopUp::showQuestion(const std::string& text, const std::array<int, 3>& answers) {
    setLabel(questionLabel.get(), text);
    // Stops at the shorter of the two lists. Label i shows answer i, so its button has to send the
    // same i to Answer.
    for (std::size_t i = 0; i < answerLabels.size() && i < answers.size(); ++i)
        setLabel(answerLabels[i].get(), std::to_string(answers[i]));
}

void ParentGatePopUp::Answer(std::int32_t index) {
    if (ParentGate* gate = ParentGate::of(engine())) gate->answer(index);
}

void ParentGatePopUp::Close() {
    if (ParentGate* gate = ParentGate::of(engine())) gate->close();
}

void ParentGatePopUp::onDisable() {
    // Hiding by any other route refuses a question still waiting. When the gate itself hides the
    // pop-up, it has already cleared the question and this does nothing.
    Close();
}

void ParentGatePopUp::update() {
    auto* input = engine().service<platform::Input>();
    if (input && input->backKeyWentDown()) Close();
}

void ParentGatePopUp::describe(platform::ClassBuilder<ParentGatePopUp>& c) {
    c.field("questionLabel", &ParentGatePopUp::questionLabel)
        .field("answerLabels", &ParentGatePopUp::answerLabels);
    c.op("Answer", &ParentGatePopUp::Answer).op("Close", &ParentGatePopUp::Close);
}

} // namespace game
