// An on/off switch: a click on an interactable toggle flips isOn; its
// checkmark object is shown while on. A change runs onValueChanged (data
// bindings, then code listeners), then the value listeners with the state.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/listener_list.hpp"
#include "platform/view/pointer.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Toggle : public Component, public PointerHandler {
  public:
    using ValueListener = std::function<void(bool)>;

    bool interactable = true;
    Ref<SceneObject> checkmark;
    Event onValueChanged;

    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void flip() { setIsOn(!on_); }

    // Lives as long as `owner` (see listener_list.hpp).
    int addValueListener(Component& owner, ValueListener fn);
    void removeValueListener(int id);

    void awake() override { showCheckmark(); }

    std::uint32_t pointerEvents() const override { return PointerClick; }
    void onPointerClick(PointerEvent&) override {
        if (interactable) flip();
    }

    static void describe(ClassBuilder<Toggle>& c);

  private:
    void showCheckmark();

    bool on_ = true;
    ListenerList<bool> listeners_;
};

} // namespace platform
