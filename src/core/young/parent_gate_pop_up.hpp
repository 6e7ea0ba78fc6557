// The parent gate's pop-up: the question's label, the answer buttons'
// labels, and the buttons' ops. It only shows and forwards; the engine's
// ParentGate decides. Hidden or destroyed while a question is up (the back
// key, a new scene), it refuses.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ParentGatePopUp : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> questionLabel;
    std::vector<platform::Ref<platform::SceneObject>> answerLabels; // one per answer button

    void showQuestion(const std::string& text, const std::array<int, 3>& answers);

    void Answer(std::int32_t index); // bound to each answer button
    void Close();                    // bound to the close button

    void onDisable() override;
    void update() override; // the back key closes it

    static void describe(platform::ClassBuilder<ParentGatePopUp>& c);
};

} // namespace game
