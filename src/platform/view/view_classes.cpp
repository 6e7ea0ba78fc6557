/*
 * Registers the view classes once and installs a system that lays out the active canvases, both on
 * scene load and in the deliver step.
 */
#include "platform/view/view_classes.hpp"

#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/collider.hpp"
#include "platform/view/cover_fitter.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/screen.hpp"

namespace platform {
namespace {

// Canvases follow the screen (a resized window) before input is read.
class ViewSystem : public EngineSystem {
public:
    void deliver(Engine& e) override { layoutAll(e); }
    void sceneLoaded(Engine& e) override { layoutAll(e); }

private:
    static void layoutAll(Engine& e) {
        e.forEachOf<Canvas>([](Canvas& canvas) {
            if (canvas.isActiveAndEnabled()) canvas.layout();
        });
    }
};

} // namespace

void registerViewClasses() {
    auto& r = ClassRegistry::global();
    // Camera stands for the whole group: once it is found, the classes below are taken as
    // registered too.
    if (r.find("Camera")) return;
    r.add<Camera>("Camera");
    r.add<Canvas>("Canvas");
    r.add<CoverFitter>("CoverFitter");
    r.add<Graphic>("Graphic");
    r.add<Collider>("Collider");
}

void installView(Engine& engine, int screenWidth, int screenHeight) {
    registerViewClasses();
    // screenOf() creates the service if needed, so the size is in place before the layout system
    // is added.
    Screen& s = screenOf(engine);
    s.width = screenWidth;
    s.height = screenHeight;
    engine.addSystem(std::make_shared<ViewSystem>());
}

} // namespace platform
