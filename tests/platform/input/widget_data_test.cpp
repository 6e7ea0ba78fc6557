/*
 * Reads widget fields by name through the class registry, as data loading does, and checks the
 * results and the rejected values. The slider test also adds its object to an engine, because the
 * value is clamped there and not while fields are read.
 */
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/load_context.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/input/slider.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A failed ASSERT returns from this helper and not from the calling test. A FieldError passes
// through to the caller, which the EXPECT_THROW checks rely on.
void readField(Component& c, const char* name, const Value& v) {
    const ClassInfo* info = ClassRegistry::global().of(c);
    ASSERT_TRUE(info);
    const FieldInfo* f = info->field(name);
    ASSERT_TRUE(f) << name;
    LoadContext ctx(nullptr, "test.json");
    f->read(c, v, ctx);
}

TEST(WidgetData, SliderFieldsReadByNameAndItsValueIsClampedWhenItWakes) {
    registerInputClasses();
    Engine engine;
    auto o = std::make_unique<SceneObject>("slider");
    auto& s = o->add<Slider>();
    readField(s, "maxValue", 10);
    readField(s, "wholeNumbers", true);
    readField(s, "value", 12.5);
    readField(s, "direction", "BottomToTop");
    // The rejected name must leave the direction read before it in place.
    EXPECT_THROW(readField(s, "direction", "diagonal"), FieldError);
    engine.addRoot(std::move(o));
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_EQ(s.direction, SliderDirection::BottomToTop);
}

TEST(WidgetData, ButtonColoursAndInteractableReadFromData) {
    registerInputClasses();
    Button b;
    readField(b, "pressedColor", "#80808080");
    readField(b, "interactable", false);
    EXPECT_NEAR(b.pressedColor.r, 128.0f / 255, 1e-4f);
    EXPECT_NEAR(b.pressedColor.a, 128.0f / 255, 1e-4f);
    EXPECT_FALSE(b.interactable);
    EXPECT_THROW(readField(b, "interactable", "yes"), FieldError);
}

} // namespace
} // namespace platform
