/*
 * Decides whether the mill's touch on this star counts, and if so puts the star out and reports to
 * the shaker. start() finds the picture and the parent's controller, and PassedColl() relies on
 * both.
 */
#include "stations/sauce/salt_pepper_collider.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/sauce/mill_lunch.hpp"
#include "stations/sauce/salt_and_pepper_controller.hpp"
#include "stations/sauce/sauce_scene_cotroller.hpp"

namespace game {

void SaltPepperCollider::start() {
    image = platform::Ref<platform::Image>(object().get<platform::Image>());
    if (auto* parent = object().parent())
        sapc = platform::Ref<SaltAndPepperController>(parent->get<SaltAndPepperController>());
}

void SaltPepperCollider::PassedColl() {
    if (!collBehindPassed || !sapc) return;
    auto* slot = sapc->object().get<IngridientDragController>();
    auto* station = SauceSceneCotroller::of(engine());
    // The shaker's own slot must be the one the recipe has reached, so sweeping another shaker
    // early changes nothing.
    if (!slot || !station || slot->index != station->indexOfIngridient || !sapc->onRightPlaceForUse) return;
    // The star is cleared before the controller is told, because closing a circle lights and arms
    // star 0 again; in a ring of one star that is this same star.
    collBehindPassed = false;
    if (image) image->setEnabled(false);
    // This comes before the controller call, which disables the mill after the last circle; the
    // other way round the mill would be enabled again.
    if (auto* m = sapc->millLunch()) m->setEnabled(true);
    sapc->changeIndexForNext();
}

void SaltPepperCollider::describe(platform::ClassBuilder<SaltPepperCollider>& c) {
    c.field("collBehindPassed", &SaltPepperCollider::collBehindPassed)
        .field("index", &SaltPepperCollider::index)
        .field("image", &SaltPepperCollider::image)
        .field("sapc", &SaltPepperCollider::sapc)
        .op("PassedColl", &SaltPepperCollider::PassedColl);
}

} // namespace game
