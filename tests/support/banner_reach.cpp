/*
 * Finds the interface controls that a rectangle, such as the banner's, covers on the current
 * screen. A query walks the scene trees from the engine's roots, projects each control through the
 * main camera into design units and keeps those that overlap. Queries that take an engine return
 * an empty result without a main camera or a positive screen height.
 */
#include "support/banner_reach.hpp"

#include "app/overlay_layout.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/slider.hpp"
#include "platform/input/toggle.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/pointer.hpp"
#include "platform/view/screen.hpp"

#include <algorithm>
#include <sstream>

namespace pizza_test {
namespace {

using namespace platform;

// The name of the first control on the object, or empty.
std::string controlOn(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<Button*>(c.get())) return "Button";
        if (dynamic_cast<Toggle*>(c.get())) return "Toggle";
        if (dynamic_cast<Slider*>(c.get())) return "Slider";
        // Other pointer handlers count just when they listen to dragging; one that takes clicks
        // alone is passed over.
        if (auto* h = dynamic_cast<PointerHandler*>(c.get());
            h && (h->pointerEvents() & (BeginDrag | Drag | EndDrag)))
            return std::string(c->typeName());
    }
    return {};
}

} // namespace

// Takes the box around all four projected corners, so a rotated object is covered too. The screen
// height must not be zero.
Rect designRectOf(const SceneObject& o, const Camera& camera, const Screen& screen) {
    const Rect local = o.localRect();
    const Vec2 corners[] = {{local.x, local.y},
                            {local.x + local.w, local.y},
                            {local.x, local.y + local.h},
                            {local.x + local.w, local.y + local.h}};
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (Vec2 corner : corners) {
        Vec2 px = camera.worldToScreen(o.transformPoint(corner));
        left = std::min(left, px.x);
        right = std::max(right, px.x);
        top = std::min(top, px.y);
        bottom = std::max(bottom, px.y);
    }
    // Pixels count down from the top, the result up from the bottom. With a 1000 pixel screen and
    // a design height of 2000, k is 2 and a bottom edge at pixel 900 gives y = 200.
    const float k = app::designCanvasSize(screen).y / static_cast<float>(screen.height);
    const float h = static_cast<float>(screen.height);
    return {left * k, (h - bottom) * k, (right - left) * k, (bottom - top) * k};
}

namespace {

// Rectangles that merely share an edge do not overlap.
bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Children are visited even when their parent is no control, and inactive controls are listed with
// their state.
void visit(const SceneObject& o, const Camera& camera, const Screen& screen, Rect area,
           std::vector<CoveredControl>& out) {
    if (o.isInterface()) {
        std::string control = controlOn(o);
        if (!control.empty()) {
            Rect r = designRectOf(o, camera, screen);
            if (overlap(r, area)) out.push_back({o.path(), control, r, o.activeInHierarchy()});
        }
    }
    for (const auto& child : o.children())
        visit(*child, camera, screen, area, out);
}

} // namespace

std::vector<CoveredControl> controlsMeeting(Engine& engine, Rect area) {
    std::vector<CoveredControl> out;
    const Camera* camera = Camera::main(engine);
    const Screen& screen = screenOf(engine);
    if (!camera || screen.height <= 0) return out;
    for (const auto& root : engine.roots())
        visit(*root, *camera, screen, area, out);
    return out;
}

Rect designRect(Engine& engine, const SceneObject& object) {
    const Camera* camera = Camera::main(engine);
    const Screen& screen = screenOf(engine);
    if (!camera || screen.height <= 0) return {};
    return designRectOf(object, *camera, screen);
}

std::vector<CoveredControl> controlsUnderBanner(Engine& engine) {
    return controlsMeeting(engine, app::bannerDesignRect(screenOf(engine)));
}

// Writes one line per control; an empty list gives an empty text.
std::string describe(const std::vector<CoveredControl>& controls) {
    std::ostringstream s;
    for (const CoveredControl& c : controls) {
        s << c.path << " (" << c.control << ") at " << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x"
          << c.rect.h;
        if (!c.active) s << " (inactive)";
        s << "\n";
    }
    return s.str();
}

} // namespace pizza_test
