/*
 * Prepares the painting scene from the state held in GameMenager and writes the outcome back to
 * it. At the start it reads the flags of earlier visits, keeps a fallback texture, picks the
 * display for the pizza's shape and then fills that display's pictures. One texture goes to both
 * the raw image and the brush controller, whose set-up later leads to the copy that is painted. On
 * the way out tempFunc2 chooses the texture and has the sprite built, while tempFunc only loads
 * the next scene, so tempFunc2 must run first, while the canvas can still be found.
 */
#include "stations/paint/paint_sauce_scene_controller.hpp"

#include "core/game_menager.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/tutorial/paint_tutorial.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/render/sprite_texture.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/paint/brush_controller.hpp"
#include "stations/paint/paint_surface.hpp"

namespace game {

using platform::SceneObject;

namespace {

constexpr std::string_view kSauceScene = "MakeSauce";
constexpr std::string_view kCheeseScene = "CheesesAndToppings";

platform::Image* imageOf(SceneObject* o) {
    return o ? o->get<platform::Image>() : nullptr;
}

} // namespace

PaintSauceSceneController* PaintSauceSceneController::of(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? cam->object().get<PaintSauceSceneController>() : nullptr;
}

PaintTutorial* PaintSauceSceneController::hint() const {
    return tutorial ? tutorial->get<PaintTutorial>() : nullptr;
}

void PaintSauceSceneController::start() {
    GameMenager::isgameing = true;
    auto& gm = GameMenager::instance;
    // The flag lives in the game manager and is cleared at the end of start, so a later visit
    // finds it false and runs without hints unless something sets it again.
    if (gm && !gm->TutorialEnabledOnPaintScene) {
        tutorialsEnabled = false;
        if (auto* h = hint()) h->tuorialInThisSceneEnabled = false;
    }
    if (gm) {
        // Each visit begins as unsauced. PaintSurface sets this again when a stroke is recorded,
        // and tempFunc2 reads it to decide which texture to hand on.
        gm->pizza.putSauceOnPizza = false;
        gm->indexOfScene = engine().activeSceneIndex();
    }
    playCurtain(engine(), scenes::curtainHide);
    if (btnSauce) startPosOfBtn = btnSauce->position();
    // On a return visit texturaIfBack keeps the value it already has. Otherwise it takes the shape
    // mask's texture, which tempFunc2 falls back on when a return visit ends without a stroke.
    if (gm && gm->PaintSceneBack)
        alreadyLoaded = true;
    else if (gm)
        gm->texturaIfBack = platform::textureOfSprite(gm->ShapeMask);
    InitShapeAndDough();
    if (gm) gm->TutorialEnabledOnPaintScene = false;
}

// Only the display of the pizza's shape shows; a pizza with no shape yet
// (the scene entered on its own) shows the first.
void PaintSauceSceneController::showShapeOfPizza() {
    if (shapes.empty()) return;
    auto& gm = GameMenager::instance;
    const Shapes shape = gm && gm->pizza.shape != Shapes{} ? gm->pizza.shape : Shapes::circle;
    const std::string name = nameOf(shape);
    SceneObject* shown = nullptr;
    for (auto& o : shapes) {
        if (!o) continue;
        // Displays are matched by object name. If none carries the shape's name, all of them end
        // up hidden and the canvas references below keep their earlier values.
        const bool mine = o->name() == name;
        o->setActive(mine);
        if (mine) shown = o.get();
    }
    if (!shown) return;
    picturePaint = ObjectRef(shown);
    // The nesting is fixed: the display's first child is the clip, and the clip's first child is
    // the canvas. InitShapeAndDough climbs the same chain upwards from CanvasMachine, so a child
    // placed in front of either would break both.
    SceneObject* clip = shown->child(0);
    if (SceneObject* canvas = clip ? clip->child(0) : nullptr) {
        CanvasMachine = ObjectRef(canvas);
        advencedPaint = platform::Ref<PaintSurface>(canvas->get<PaintSurface>());
    }
}

void PaintSauceSceneController::InitShapeAndDough() {
    showShapeOfPizza();
    auto& gm = GameMenager::instance;
    SceneObject* clip = CanvasMachine ? CanvasMachine->parent() : nullptr;
    SceneObject* base = clip ? clip->parent() : nullptr;
    // Without a shape made, the display's own pictures stand in.
    SpriteRef shape = gm ? gm->ShapeMask : nullptr;
    SpriteRef mask = gm ? gm->mask : nullptr;
    if (!shape)
        if (auto* img = imageOf(picturePaint.get())) shape = img->sprite;
    if (!mask)
        if (auto* img = imageOf(clip)) mask = img->sprite;

    if (auto* img = imageOf(picturePaint.get())) img->sprite = shape;
    // Both textures come from the same sprite but serve different ends: tex is handed on when a
    // first visit ends without a stroke, while tex2 is shown and given to the brush. PaintSurface
    // paints on a copy of tex2, so the strokes do not land in tex2 itself.
    tex = platform::textureOfSprite(shape);
    tex2 = platform::textureOfSprite(shape);
    if (paintController) paintController->surfaceTexture = tex2;
    auto* raw = CanvasMachine ? CanvasMachine->get<platform::RawImage>() : nullptr;
    if (raw) raw->texture = tex2;
    if (auto* img = imageOf(clip)) img->sprite = mask;
    // The dough's colour is set on the raw image and the base picture only; the pixels of the
    // textures are left as they are.
    if (gm && gm->pizza.dough) {
        const platform::Color c = gm->pizza.dough->color;
        if (raw) raw->color = c;
        if (auto* img = imageOf(base)) img->color = c;
    }
}

void PaintSauceSceneController::update() {
    auto* in = engine().service<platform::Input>();
    // While the finger is held this runs every frame, so the hint's counter stays at 0 and begins
    // again from there on release.
    if (!in || !in->held()) return;
    if (auto* h = hint()) {
        h->counter = 0;
        h->showImage(false);
    }
}

void PaintSauceSceneController::BtnPaintPressed() {
    btnPaintPressed = true;
    // Only the Button component is disabled. The object must stay, because PaintSurface reaches
    // the dragged bowl through btnSauce.
    if (btnSauce)
        if (auto* b = btnSauce->get<platform::Button>()) b->setEnabled(false);
    platform::Log::line("PREESSED");
}

void PaintSauceSceneController::tempFunc2() {
    auto& gm = GameMenager::instance;
    if (!gm) return;
    // Three cases: a recorded stroke hands on the surface's own drawing texture, not a copy; a
    // return visit without a stroke hands on texturaIfBack; a first visit without one hands on the
    // unpainted tex.
    if (gm->pizza.putSauceOnPizza) {
        auto* canvas = engine().find("CanvasMachine");
        auto* surface = canvas ? canvas->get<PaintSurface>() : nullptr;
        gm->textura = surface ? surface->drawingTexture() : nullptr;
    } else if (alreadyLoaded) {
        gm->textura = gm->texturaIfBack;
    } else {
        gm->textura = tex;
    }
    const platform::Vec2 size = drawPicture ? drawPicture->rectSize() : platform::Vec2{};
    // textura has to be set before this call, which is given only the size; the sprite is then
    // read back from the game manager for the preview picture.
    gm->CreateSpriteFromPaintTexture(size.x, size.y);
    if (auto* img = imageOf(picture.get())) img->sprite = gm->sprite;
}

void PaintSauceSceneController::tempFunc() {
    engine().loadScene(kCheeseScene);
}

void PaintSauceSceneController::GoBack() {
    // This way out does not go through tempFunc2, so textura and sprite are not updated from the
    // canvas here.
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
    engine().loadScene(kSauceScene);
}

void PaintSauceSceneController::describe(platform::ClassBuilder<PaintSauceSceneController>& c) {
    c.field("tutorial", &PaintSauceSceneController::tutorial)
        .field("drawPicture", &PaintSauceSceneController::drawPicture)
        .field("picture", &PaintSauceSceneController::picture)
        .field("pictureParent", &PaintSauceSceneController::pictureParent)
        .field("picturePaint", &PaintSauceSceneController::picturePaint)
        .field("paintController", &PaintSauceSceneController::paintController)
        .field("advencedPaint", &PaintSauceSceneController::advencedPaint)
        .field("CanvasMachine", &PaintSauceSceneController::CanvasMachine)
        .field("s", &PaintSauceSceneController::s)
        .field("btnPaintPressed", &PaintSauceSceneController::btnPaintPressed)
        .field("btnSauce", &PaintSauceSceneController::btnSauce)
        .field("startPosOfBtn", &PaintSauceSceneController::startPosOfBtn)
        .field("alreadyLoaded", &PaintSauceSceneController::alreadyLoaded)
        .field("tutorialsEnabled", &PaintSauceSceneController::tutorialsEnabled)
        .field("shapes", &PaintSauceSceneController::shapes)
        .shown("tex", [](const PaintSauceSceneController& p) { return p.tex != nullptr; })
        .shown("tex2", [](const PaintSauceSceneController& p) { return p.tex2 != nullptr; })
        .op("InitShapeAndDough", &PaintSauceSceneController::InitShapeAndDough)
        .op("BtnPaintPressed", &PaintSauceSceneController::BtnPaintPressed)
        .op("tempFunc2", &PaintSauceSceneController::tempFunc2)
        .op("tempFunc", &PaintSauceSceneController::tempFunc)
        .op("GoBack", &PaintSauceSceneController::GoBack);
}

} // namespace game
