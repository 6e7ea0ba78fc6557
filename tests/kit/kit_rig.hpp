// A scene for the drag kit: a canvas with an item and two timed targets
// (each with its "Indicator"), frames of exactly one physics step, and
// contacts handed to the item by hand.
#pragma once

#include "core/flow_rig.hpp"

#include "kit/drag/item_drag.hpp"
#include "kit/drag/target_condition_finish_after_period_of_time.hpp"
#include "kit/effects/basic_effects_other.hpp"
#include "kit/kit_classes.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"

#include <string>
#include <vector>

namespace kit_test {

using game::ItemDrag;
using game::TargetCondition_FinishAfterPeriodOfTime;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Tests call the item's own handlers with contacts and pointer events made here, so they decide
// the exact moment of each touch and drag. Time moves only through frame(), and results are read
// from the components, the event counts or the collected warnings.
class KitRig : public flow_test::FlowTest {
protected:
    KitRig() {
        game::registerKitClasses();
        // This only stores the builder; the scene is made when SetUp enters "MakeSauce". The kit's
        // classes are registered before that.
        onScene("MakeSauce", [this](Roots& roots) { build(roots); });
        warningListener_ = platform::Log::addListener([this](platform::LogKind kind, std::string_view text) {
            // Ordinary lines are left out; every other kind of message is kept as a warning.
            if (kind != platform::LogKind::Line) warnings.emplace_back(text);
        });
    }
    // The listener captures this, so it must be gone before the rig's members are.
    ~KitRig() override { platform::Log::removeListener(warningListener_); }

    void build(Roots& roots) {
        roots.push_back(camera());
        auto canvas = std::make_unique<SceneObject>("Canvas");
        SceneObject* item = canvas->createChild("Item");
        item->setPosition({-2, -3, 0});
        item->add<platform::Image>();
        item->add<platform::BoxCollider>().isTrigger = true;
        item->add<platform::Body>();
        auto& drag = item->add<ItemDrag>();
        item->add<game::BasicEffects_Other>();
        SceneObject* bar = canvas->createChild("Bar");
        auto& barImage = bar->add<platform::Image>();
        barImage.type = platform::ImageType::filled;
        barImage.fillAmount = 0;
        for (int i = 0; i < 2; ++i) {
            SceneObject* t = canvas->createChild("Target" + std::to_string(i));
            // Target 0 stands at (-1, 2) and target 1 at (1, 2), both well above the item at (-2,
            // -3). Tests use the height of 2 as a border.
            t->setPosition({i == 0 ? -1.f : 1.f, 2, 0});
            // The indicators start hidden, so seeing one on shows that a drag has lit it.
            t->createChild("Indicator")->setActive(false);
            auto& c = t->add<platform::BoxCollider>();
            c.isTrigger = true;
            t->add<TargetCondition_FinishAfterPeriodOfTime>();
            // The item's list holds the colliders in the same order as the names, so index i means
            // Target i in both. contactWith relies on this.
            drag.targets.emplace_back(&c);
        }
        roots.push_back(std::move(canvas));
    }

    void SetUp() override {
        enter("MakeSauce");
        // The pointer is kept because the path stops being right once the item moves under a
        // target. It is no longer valid after a test destroys the item.
        itemObject_ = engine().find("Canvas/Item");
        frame();
    }

    // One frame of one physics step.
    void frame(int n = 1) {
        // A step is 0.02 s, so frame(50) is one second.
        for (int i = 0; i < n; ++i)
            engine().step(0.02f);
    }

    // The item wherever it went (a snapped item sits under its target).
    ItemDrag& item() { return *itemObject_->get<ItemDrag>(); }
    game::BasicEffects_Other& effects() { return *itemObject_->get<game::BasicEffects_Other>(); }
    platform::Image& itemImage() { return *itemObject_->get<platform::Image>(); }
    platform::Image& bar() { return *engine().find("Canvas/Bar")->get<platform::Image>(); }
    SceneObject& targetObject(int i) { return *engine().find("Canvas/Target" + std::to_string(i)); }
    TargetCondition_FinishAfterPeriodOfTime& target(int i) {
        return *targetObject(i).get<TargetCondition_FinishAfterPeriodOfTime>();
    }
    bool indicatorOn(int i) { return targetObject(i).findChild("Indicator")->activeSelf(); }

    platform::Contact contactWith(int i) {
        platform::Contact c;
        c.otherObject = &targetObject(i);
        // The collider is taken from the item's own list, so the item can recognise the contact as
        // one of its targets. The item must therefore still exist when this is called.
        c.otherCollider = item().targets[static_cast<std::size_t>(i)].get();
        c.otherName = c.otherObject->name();
        return c;
    }
    void enterTarget(int i) { item().onTriggerEnter(contactWith(i)); }
    void leaveTarget(int i) { item().onTriggerExit(contactWith(i)); }

    // Fills in both the world point and the matching screen point, which needs the camera that
    // build adds to the scene.
    platform::PointerEvent pointerAt(Vec2 world) {
        platform::PointerEvent e;
        e.screen = platform::Camera::main(engine())->worldToScreen(world);
        e.world = world;
        e.dragging = true;
        return e;
    }
    void beginDrag(Vec2 world) {
        auto e = pointerAt(world);
        item().onBeginDrag(e);
    }
    void dragTo(Vec2 world) {
        auto e = pointerAt(world);
        item().onDrag(e);
    }
    void endDrag() {
        platform::PointerEvent e;
        item().onEndDrag(e);
    }
    // Gives the pointer in pixels and leaves the world point at its default. It suits tests that
    // measure finger movement rather than where the item goes.
    void dragScreen(Vec2 screen) {
        platform::PointerEvent e;
        e.screen = screen;
        item().onDrag(e);
    }

    // Counts of the item's events.
    struct Heard {
        int begin = 0, end = 0, done = 0;
    };
    // Counting starts here, so call it before the actions to be counted, and once per test. The
    // reference is to the rig's own member, so the numbers a test holds keep changing as events
    // fire.
    Heard& listen() {
        item().beginDragEvent.addListener(item(), [this] { ++heard.begin; });
        item().endDragEvent.addListener(item(), [this] { ++heard.end; });
        item().itemDone.addListener(item(), [this] { ++heard.done; });
        return heard;
    }
    Heard heard;
    std::vector<std::string> warnings;

private:
    int warningListener_ = 0;
    SceneObject* itemObject_ = nullptr;
};

// Depth is ignored: (3, 2, 0) and (3, 2, 9) are near. Each axis is compared separately, and a
// difference equal to eps already fails.
inline bool near(Vec3 a, Vec3 b, float eps = 0.01f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

} // namespace kit_test
