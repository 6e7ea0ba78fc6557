// The painting station's controller, on the main camera of "PaintWithSauce":
// shows the base in the shape and dough colour the player made, gives the
// brush a fresh copy of the shape to paint on, keeps the hint quiet while a
// finger is down, and on the way forward hands the painted layer to the
// game manager (`textura`, `sprite`).
#pragma once

#include "core/pizza.hpp"
#include "kit/station/station.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/render/texture.hpp"

#include <memory>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

class BrushController;
class PaintSurface;
class PaintTutorial;

class PaintSauceSceneController : public platform::Behaviour, public Station {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef tutorial;
    ObjectRef drawPicture;
    ObjectRef picture;
    ObjectRef pictureParent;
    ObjectRef picturePaint;
    platform::Ref<BrushController> paintController;
    platform::Ref<PaintSurface> advencedPaint;
    ObjectRef CanvasMachine;
    SpriteRef s;
    std::shared_ptr<platform::Texture> tex;
    std::shared_ptr<platform::Texture> tex2;
    bool btnPaintPressed = false;
    ObjectRef btnSauce;
    platform::Vec3 startPosOfBtn{};
    bool alreadyLoaded = false;
    bool tutorialsEnabled = true;
    // The pizza displays, one per shape, named after it; the one of the
    // pizza's shape is shown and painted on.
    std::vector<ObjectRef> shapes;

    // The controller of the loaded painting scene, if the main camera has one.
    static PaintSauceSceneController* of(platform::Engine& engine);

    void start() override;
    void update() override;
    void InitShapeAndDough();
    void BtnPaintPressed();
    void tempFunc2();
    void tempFunc();
    void GoBack();

    PaintTutorial* hint() const;
    bool hintsEnabled() const override { return tutorialsEnabled; }

    static void describe(platform::ClassBuilder<PaintSauceSceneController>& c);

private:
    void showShapeOfPizza();
};

} // namespace game
