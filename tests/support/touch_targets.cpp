#include "support/touch_targets.hpp"

#include "app/overlay_layout.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/slider.hpp"
#include "platform/input/toggle.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/pointer.hpp"
#include "platform/view/screen.hpp"
#include "support/banner_reach.hpp"

#include <algorithm>
#include <sstream>

namespace pizza_test {
namespace {

using namespace platform;

constexpr std::uint32_t kDrags = BeginDrag | Drag | EndDrag;
constexpr std::uint32_t kTaps = PointerDown | PointerUp | PointerClick;

struct Control {
    std::string name;
    bool drag = false;
};

// What the object does with a finger, if anything; a drag wins over a tap.
std::optional<Control> controlOn(const SceneObject& o) {
    std::optional<Control> found;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* s = dynamic_cast<Slider*>(c.get())) {
            if (s->interactable) return Control{"Slider", true};
            continue;
        }
        if (dynamic_cast<Button*>(c.get())) {
            if (!found) found = Control{"Button", false};
            continue;
        }
        if (dynamic_cast<Toggle*>(c.get())) {
            if (!found) found = Control{"Toggle", false};
            continue;
        }
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
            if (h->pointerEvents() & kDrags) return Control{std::string(c->typeName()), true};
            if ((h->pointerEvents() & kTaps) && !found) found = Control{std::string(c->typeName()), false};
        }
    }
    return found;
}

// A picture that takes hits over its rectangle; colliders hit over their own
// (smaller) boxes, so they are not counted.
bool takesHits(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    }
    return false;
}

bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The part of `r` inside `area`; empty if they do not meet.
Rect clipped(Rect r, Rect area) {
    const float left = std::max(r.x, area.x), bottom = std::max(r.y, area.y);
    const float right = std::min(r.x + r.w, area.x + area.w), top = std::min(r.y + r.h, area.y + area.h);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

// Rounding of the layout's arithmetic, not a smaller target.
constexpr float kSlack = 0.5f;

struct Walk {
    const Camera& camera;
    const Screen& screen;
    Rect canvas;
    Rect banner;
    std::vector<SmallTarget> out;

    static float side(Rect r) { return std::min(r.w, r.h); }

    // Hit areas under `o` that reach `o`'s control (children handling the
    // pointer themselves keep theirs), as far as they are on the canvas and
    // clear of the banner: a tap there goes to the ad.
    void gather(const SceneObject& o, Rect& best, Rect area) {
        if (o.isInterface() && takesHits(o)) {
            const Rect r = clipped(designRectOf(o, camera, screen), area);
            if (!overlap(r, banner) && side(r) > side(best)) best = r;
        }
        for (const auto& child : o.children())
            if (!controlOn(*child)) gather(*child, best, area);
    }

    void visit(const SceneObject& o) {
        if (o.isInterface())
            if (auto control = controlOn(o)) {
                // One wholly off the canvas is still to slide in: measured whole.
                const Rect own = designRectOf(o, camera, screen);
                const Rect area = overlap(own, canvas) ? canvas : Rect{-1e6f, -1e6f, 2e6f, 2e6f};
                Rect best{};
                gather(o, best, area);
                const float need = control->drag ? kDragHandle : kTapTarget;
                if (side(best) + kSlack < need)
                    out.push_back({o.path(), control->name, control->drag, best, o.activeInHierarchy()});
            }
        for (const auto& child : o.children())
            visit(*child);
    }
};

} // namespace

std::vector<SmallTarget> smallTouchTargets(Engine& engine) {
    const Camera* camera = Camera::main(engine);
    const Screen& screen = screenOf(engine);
    if (!camera || screen.height <= 0) return {};
    const Vec2 size = app::designCanvasSize(screen);
    Walk walk{*camera, screen, {0, 0, size.x, size.y}, app::bannerDesignRect(screen), {}};
    for (const auto& root : engine.roots())
        walk.visit(*root);
    return walk.out;
}

std::string describe(const std::vector<SmallTarget>& targets) {
    std::ostringstream s;
    for (const SmallTarget& t : targets) {
        s << t.path << " (" << t.control << ", " << (t.drag ? "drag" : "tap") << ") biggest " << t.best.w
          << "x" << t.best.h << " at " << t.best.x << "," << t.best.y;
        if (!t.active) s << " (inactive)";
        s << "\n";
    }
    return s.str();
}

} // namespace pizza_test
