/*
 * Gives the global class registry the station's five behaviour types, each under a string spelled
 * exactly like its C++ class, so a renamed class needs its string here looked at too.
 */
#include "stations/paint/paint_classes.hpp"

#include "platform/core/class_info.hpp"
#include "stations/paint/bowl_with_sauce_paint.hpp"
#include "stations/paint/brush_controller.hpp"
#include "stations/paint/paint_sauce_scene_controller.hpp"
#include "stations/paint/paint_surface.hpp"
#include "stations/paint/sauce_btn.hpp"

namespace game {

void registerPaintClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<PaintSauceSceneController>("PaintSauceSceneController");
    r.ensure<bowlWithSaucePaint>("bowlWithSaucePaint");
    r.ensure<sauceBtn>("sauceBtn");
    r.ensure<PaintSurface>("PaintSurface");
    r.ensure<BrushController>("BrushController");
}

} // namespace game
