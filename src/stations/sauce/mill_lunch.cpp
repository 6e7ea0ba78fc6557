/*
 * Turns the mill towards the finger during a drag and runs its grinding effect. The drag handlers
 * set and clear MillEnabled, which update() reads to decide whether to turn. The effect starts
 * only while the parent's SaltAndPepperController reports that the shaker is over the bowl.
 * Contacts with stars are passed on to the star, which decides for itself whether the pass counts.
 */
#include "stations/sauce/mill_lunch.hpp"

#include "kit/tutorial/ingridient_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/sauce/salt_and_pepper_controller.hpp"
#include "stations/sauce/salt_pepper_collider.hpp"
#include "stations/sauce/sauce_scene_cotroller.hpp"

#include <cmath>

namespace game {

void MillLunch::awake() {
    cam = platform::Ref<platform::Camera>(platform::Camera::main(engine()));
    body = platform::Ref<platform::Body>(object().get<platform::Body>());
}

SaltAndPepperController* MillLunch::shaker() const {
    auto* parent = object().parent();
    return parent ? parent->get<SaltAndPepperController>() : nullptr;
}

bool MillLunch::shakerOverBowl() const {
    auto* s = shaker();
    return s && s->onRightPlaceForUse;
}

// Points at the finger.
void MillLunch::update() {
    // Between drags the mill keeps the angle it last had.
    if (!MillEnabled) return;
    auto* in = engine().service<platform::Input>();
    if (!in) return;
    const platform::Vec2 p = in->worldPosition();
    const platform::Vec3 at = object().position();
    // atan2 gives radians and the factor turns them into degrees: a finger one unit right and one
    // unit up of the mill gives 45, one straight above it gives 90.
    const float degrees = std::atan2(p.y - at.y, p.x - at.x) * 57.295776f;
    if (body)
        body->setRotation(degrees);
    else
        object().localRotation = degrees;
}

void MillLunch::grinding(bool on) {
    if (!forAnimation) return;
    if (auto* a = forAnimation->get<platform::Animator>()) a->setEnabled(on);
    if (auto* img = forAnimation->get<platform::Image>()) img->setEnabled(on);
}

void MillLunch::grindingSound(bool on) {
    if (!forAnimation) return;
    if (auto* src = forAnimation->get<platform::AudioSource>()) src->setEnabled(on);
}

// MillEnabled is set wherever the shaker stands, so the mill turns away from the bowl too; only
// the grinding depends on the place.
void MillLunch::onBeginDrag(platform::PointerEvent&) {
    if (auto* station = SauceSceneCotroller::of(engine()); station && station->Tutorial)
        station->Tutorial->setActive(false);
    MillEnabled = true;
    if (shakerOverBowl()) grinding(true);
}

// Grinding is switched on here as well, because the shaker may come over the bowl after the drag
// began. The sound needs both musicOn and soundOn to be 1.
void MillLunch::onDrag(platform::PointerEvent&) {
    if (!shakerOverBowl()) return;
    grinding(true);
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1) grindingSound(true);
}

void MillLunch::onEndDrag(platform::PointerEvent&) {
    grindingSound(false);
    if (auto* station = SauceSceneCotroller::of(engine()); station && station->Tutorial) {
        station->Tutorial->setActive(true);
        if (auto* hint = station->Tutorial->get<IngridientTutorial>())
            hint->startRoutine(&IngridientTutorial::waitFor7sec);
    }
    MillEnabled = false;
    grinding(false);
}

void MillLunch::onTriggerEnter(const platform::Contact& c) {
    if (c.otherTag != "salt_pepper" || !c.otherObject) return;
    if (auto* star = c.otherObject->get<SaltPepperCollider>()) star->PassedColl();
    // This plays on contact with a tagged star even when PassedColl() did not count the pass.
    if (forAnimation)
        if (auto* a = forAnimation->get<platform::Animator>()) a->play("MillAnimation");
}

void MillLunch::describe(platform::ClassBuilder<MillLunch>& c) {
    c.field("cam", &MillLunch::cam)
        .field("body", &MillLunch::body)
        .field("MillEnabled", &MillLunch::MillEnabled)
        .field("forAnimation", &MillLunch::forAnimation);
}

} // namespace game
