// A slider: a value kept inside [minValue, maxValue] (whole numbers when
// asked), shown by a fill rectangle whose far anchor follows the value and
// by a handle placed at it. Pressing or dragging on an interactable slider
// sets the value from where the pointer is along it.
//
// A change of value runs onValueChanged (data bindings, then code
// listeners) and then the value listeners, which receive the new value.
// Setting the value it already has calls nothing.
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

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

void to_json(Value& j, const SliderDirection& d);
void from_json(const Value& j, SliderDirection& d); // by name; throws std::invalid_argument

class Slider : public Component, public PointerHandler {
  public:
    using ValueListener = std::function<void(float)>;

    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<SceneObject> fillRect;   // its anchors along the axis follow the value
    Ref<SceneObject> handleRect; // its anchors along the axis sit at the value
    Event onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const; // 0 at minValue, 1 at maxValue
    void setNormalizedValue(float t);

    // Lives as long as `owner` (see listener_list.hpp).
    int addValueListener(Component& owner, ValueListener fn);
    void removeValueListener(int id);

    void awake() override;
    void update() override; // keeps the value and the visuals in step with edited fields

    std::uint32_t pointerEvents() const override { return PointerDown | BeginDrag | Drag; }
    void onPointerDown(PointerEvent& e) override { follow(e); }
    void onBeginDrag(PointerEvent& e) override { follow(e); }
    void onDrag(PointerEvent& e) override { follow(e); }

    static void describe(ClassBuilder<Slider>& c);

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void follow(const PointerEvent& e);
    bool vertical() const;
    bool reversed() const;

    float value_ = 0;
    ListenerList<float> listeners_;
};

} // namespace platform
