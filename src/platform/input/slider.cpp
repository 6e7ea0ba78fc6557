/*
 * Keeps a number within a range, draws it through the anchors of a fill and a handle, and lets the
 * pointer set it. Pointer events go through follow() to a 0 to 1 position, then through
 * setNormalizedValue() to set(), where the value is clamped, shown and announced. Fields can also
 * be edited directly, so awake() and update() clamp and redraw without notifying anyone.
 */
#include "platform/input/slider.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

constexpr std::pair<SliderDirection, const char*> kDirections[] = {
    {SliderDirection::LeftToRight, "LeftToRight"},
    {SliderDirection::RightToLeft, "RightToLeft"},
    {SliderDirection::BottomToTop, "BottomToTop"},
    {SliderDirection::TopToBottom, "TopToBottom"},
};

// Lets names match whatever their case and separators: "left-to right" and "LeftToRight" both
// become "lefttoright".
std::string squash(const std::string& s) {
    std::string out;
    for (char ch : s)
        if (ch != ' ' && ch != '-' && ch != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

float& axisOf(Vec2& v, bool vertical) {
    return vertical ? v.y : v.x;
}

} // namespace

void to_json(Value& j, const SliderDirection& d) {
    for (auto& [value, name] : kDirections)
        if (value == d) j = name;
}

void from_json(const Value& j, SliderDirection& d) {
    if (!j.is_string()) throw std::invalid_argument("a slider direction is written as a name");
    const std::string key = squash(j.get<std::string>());
    for (auto& [value, name] : kDirections)
        if (squash(name) == key) {
            d = value;
            return;
        }
    throw std::invalid_argument("unknown slider direction '" + j.get<std::string>() +
                                "' (LeftToRight, RightToLeft, BottomToTop or TopToBottom)");
}

// The value is bound straight to value_, so loading it skips setValue() and its listeners; awake()
// brings it into range.
void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("interactable", &Slider::interactable)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order, and std::clamp needs them sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp and, being unequal even to itself, would defeat the
    // no-change test in set().
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: with minValue 10, maxValue 0 and
    // value 2.5, the result is -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

int Slider::addValueListener(Component& owner, ValueListener fn) {
    return listeners_.add(owner, std::move(fn));
}

void Slider::removeValueListener(int id) {
    listeners_.remove(id);
}

void Slider::awake() {
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::update() {
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past the end of the slider does not notify again.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (!notify) return;
    // The event's callees may destroy this slider, so a Ref tells whether its members can still be
    // used. value_ is read after they ran, so the listeners get the newest value if a callee
    // changed it.
    Ref<Slider> self(this);
    onValueChanged.invoke();
    if (self) listeners_.call(value_); // unless a callee freed the slider
}

bool Slider::vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool v = vertical();
    if (SceneObject* fill = fillRect.get(); fill && fill->rect) {
        // The fill grows from the end where the value is lowest. At t = 0.25 it spans 0 to 0.25,
        // or 0.75 to 1 when reversed, with the handle at 0.75. Anchors across the axis are left
        // alone.
        axisOf(fill->rect->anchorMin, v) = reversed() ? 1 - t : 0;
        axisOf(fill->rect->anchorMax, v) = reversed() ? 1 : t;
    }
    if (SceneObject* handle = handleRect.get(); handle && handle->rect) {
        const float at = reversed() ? 1 - t : t;
        axisOf(handle->rect->anchorMin, v) = at;
        axisOf(handle->rect->anchorMax, v) = at;
    }
}

void Slider::follow(const PointerEvent& e) {
    if (!interactable) return;
    // The area the value runs along: the handle's or the fill's container.
    const SceneObject* area = &object();
    // The handle's parent is preferred, then the fill's, because their anchors are fractions of
    // that parent's rectangle; measuring there puts the handle under the pointer.
    if (SceneObject* h = handleRect.get(); h && h->parent() && h->parent()->rect)
        area = h->parent();
    else if (SceneObject* f = fillRect.get(); f && f->parent() && f->parent()->rect)
        area = f->parent();
    if (!area->rect) return;
    const Rect r = area->localRect();
    Vec2 local = area->inverseTransformPoint(e.world);
    const bool v = vertical();
    const float length = v ? r.h : r.w;
    // A collapsed area has no position to read and would divide by zero.
    if (length <= 0) return;
    // With r.x = -50, a width of 200 and the pointer at 100, t is 150 / 200 = 0.75, or 0.25 when
    // reversed. Points beyond the ends are clamped in setNormalizedValue().
    float t = ((v ? local.y - r.y : local.x - r.x)) / length;
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

} // namespace platform
