// The bake station on a scene built in code: two pizza shapes (circle and
// star, two world units wide, each a shape picture, a clipping child and a
// raw image), the oven's knobs, lamp, clock and two heaters, the baking
// hint with its animation, and the seasoning shelf with two seasonings
// (the second locked) and its hint. The pizza being made is filled in by
// each test.
#pragma once

#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/baking_tutorial.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/button.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "stations/bake/bake_classes.hpp"
#include "stations/bake/baking_seasoning_scene_controller.hpp"
#include "stations/bake/seasonings_controller.hpp"

#include <memory>
#include <string>

namespace bake_test {

using namespace game;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using Ref = platform::Ref<SceneObject>;

// A picture of one colour, `w` by `h` pixels.
inline SpriteRef picture(const std::string& name, int w, int h) {
    auto tex = platform::Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->setPixel(x, y, {0.9f, 0.8f, 0.6f, 1});
    auto s = platform::Sprite::whole(tex);
    s->setName(name);
    return s;
}

inline SceneObject* uiChild(SceneObject& parent, const char* name, Vec2 size) {
    SceneObject* o = parent.createChild(name);
    // The layout has to be there first, because the size is one of its fields.
    o->rect = platform::RectLayout{};
    o->rect->sizeDelta = size;
    return o;
}

inline SceneObject* filling(SceneObject& parent, const char* name) {
    SceneObject* o = uiChild(parent, name, {0, 0});
    // With the anchors on the parent's opposite corners and a size of zero added, the child is as
    // large as its parent: 2 by 2 inside a 2 by 2 shape.
    o->rect->anchorMin = {0, 0};
    o->rect->anchorMax = {1, 1};
    return o;
}

// A piece template as the scene's data makes it: an image 0.25 units square.
inline TemplateRef pieceTemplate(const std::string& name) {
    auto root = std::make_shared<SceneObject>(name);
    root->rect = platform::RectLayout{};
    root->rect->sizeDelta = {0.25f, 0.25f};
    root->add<platform::Image>();
    return TemplateRef{name, root};
}

// The constructor only registers the classes and the scene's builder; the scene itself is made
// when a test opens it. That leaves room to set the pizza and the hint switch first. A test may
// open the scene several times and gets new objects each time, while the catalogue and the manager
// carry over.
class BakeRig : public flow_test::FlowTest {
protected:
    BakeRig() {
        registerKitClasses();
        registerBakeClasses();
        // The builder reads the catalogue only when the scene is opened, so it may be registered
        // before the catalogue is filled below.
        onScene("BakeAndSeasonings", [this](Roots& roots) { build(roots); });
        catalogue = std::make_shared<Seasonings>();
        for (const char* n : {"basil", "chili"}) {
            Seasoning s;
            s.name = n;
            s.tableSprite = picture(std::string(n) + "_jar", 8, 8);
            s.OnPizzaSprite = picture(std::string(n) + "_piece", 8, 8);
            s.prefab = pieceTemplate(n);
            catalogue->seasonings.push_back(s);
        }
        catalogue->seasonings[1].video_locked = true;
    }

    Ref button(SceneObject& parent, const char* name) {
        SceneObject* o = uiChild(parent, name, {0.5f, 0.5f});
        o->add<platform::Image>();
        o->add<platform::Button>();
        return Ref(o);
    }

    // The nesting is fixed: the clipping child comes first in the shape and the raw image first in
    // the clip, and the oven tests reach the raw image as child(0) of child(0). The shape starts
    // hidden, so one found active was turned on by the station.
    SceneObject* shape(SceneObject& panel, const char* name) {
        SceneObject* s = uiChild(panel, name, {2, 2});
        s->setActive(false);
        s->add<platform::Image>().sprite = picture("shape_" + std::string(name), 16, 16);
        SceneObject* clip = filling(*s, "Clip");
        clip->add<platform::Image>();
        clip->add<platform::Mask>();
        filling(*clip, "Sauce")->add<platform::RawImage>();
        return s;
    }

    // Builds the camera with the controller on it and one canvas with both panels, and fills in
    // the controller's references along the way. Paths such as Canvas/PanelBaking/clock are looked
    // up by the tests, so a renamed or moved object breaks them.
    void build(Roots& roots) {
        auto cam = camera();
        auto& c = cam->add<Baking_Seasoning_SceneController>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        SceneObject* oven = canvas->createChild("PanelBaking");
        SceneObject* shelfPanel = canvas->createChild("PanelSeasoning");
        shelfPanel->setActive(false);
        c.panelBaking = Ref(oven);
        c.panelSeasoning = Ref(shelfPanel);
        c.seassonings = catalogue;
        c.toppingPrefab = pieceTemplate("piece");
        c.afterBake = {0.9f, 0.7f, 0.5f, 1};
        c.MoreBaked = {0.6f, 0.4f, 0.3f, 1};
        // The three lists are filled in step, so a shape and its two baked pictures share an
        // index: 0 is the circle, 1 the star.
        for (const char* n : {"circle", "star"}) {
            c.shapes.emplace_back(shape(*oven, n));
            c.pizza_shapesBaked.push_back(picture(std::string(n) + "_baked", 16, 16));
            c.pizza_shapesMoreBaked.push_back(picture(std::string(n) + "_well_baked", 16, 16));
        }
        // Only a starting value: for a star pizza the oven test expects the station to point this
        // at the star instead.
        c.pizzaParent = c.shapes[0];
        SceneObject* own = uiChild(*oven, "PizzaPicture", {2, 2});
        own->add<platform::Image>();
        // Also a starting value. Once the scene is open the station is expected to use the raw
        // image under the chosen shape, though this picture gets its own copy of the pieces.
        c.pizza = Ref(own);
        c.bakedEggSprite = picture("egg_baked", 8, 8);

        c.heatersBtn = button(*oven, "HeatersKnob");
        c.heatersBtn->setPosition({-1, 1, 0});
        c.temperatureBtn = button(*oven, "TemperatureKnob");
        Ref clock = button(*oven, "clock");
        c.timerArrowForChange = Ref(uiChild(*clock, "Arrow", {0.1f, 0.4f}));
        c.startTimeBtn = button(*oven, "StartBtn");
        SceneObject* plate = uiChild(*oven, "ClockPlate", {1, 0.4f});
        auto& tick = plate->add<platform::AudioSource>();
        tick.setEnabled(false);
        SceneObject* label = filling(*plate, "Text");
        label->add<platform::Text>().text = "Not baked";
        c.clockText = Ref(label);
        c.timeArrow = Ref(uiChild(*oven, "TimeArrow", {0.1f, 0.4f}));
        c.lamp = Ref(uiChild(*oven, "Lamp", {0.3f, 0.3f}));
        SceneObject* forward = uiChild(*oven, "ForwardBtn", {0.5f, 0.5f});
        // Hidden at the start, so finding it active later shows that the bake has ended.
        forward->setActive(false);
        c.forwardBtnBakePanel = Ref(forward);
        c.tishi1 = Ref(uiChild(*oven, "Tishi", {1, 0.3f}));
        for (int i = 0; i < 2; ++i) {
            SceneObject* p = uiChild(*oven, ("HeaterPoint" + std::to_string(i)).c_str(), {0.1f, 0.1f});
            // The heaters' knob stands at (-1, 1), so these points at (-2, 2) and (0, 2) lie one
            // unit above it and one unit to either side. The two directions are a quarter turn
            // apart, which lets a test tell them from the knob's rotation.
            p->setPosition({i == 0 ? -2.0f : 0.0f, 2, 0});
            c.posOfHeaters.emplace_back(p);
            SceneObject* glow = uiChild(*oven, ("Glow" + std::to_string(i)).c_str(), {2, 0.2f});
            auto& img = glow->add<platform::Image>();
            // The image is switched off, not its object, and the controller's list holds the
            // images themselves; a glowing heater is therefore one whose image is enabled.
            img.setEnabled(false);
            c.heatersImages.emplace_back(&img);
        }
        SceneObject* hint = uiChild(*oven, "BakingHint", {0.5f, 0.5f});
        hint->add<platform::Image>();
        auto& bake = hint->add<BakingTutorial>();
        // The hint gets the same knobs as the station, since it hides the temperature knob and
        // locks the clock's button while its hand is playing.
        bake.obj1 = c.temperatureBtn;
        bake.obj2 = c.startTimeBtn;
        bake.buttonClock = clock;
        addAnimator(*hint, "hint_bake");
        c.bakingTutorial = Ref(hint);

        SceneObject* point = uiChild(*shelfPanel, "PointForPizzaSeasonings", {0.1f, 0.1f});
        // The pizza takes over this point's place and scale when the shelf opens. Two units wide
        // at scale 1.5, it then covers x from -1.5 to 1.5 and y from 0.5 to 3.5, and taps meant
        // for it must fall inside.
        point->setPosition({0, 2, 0});
        point->localScale = {1.5f, 1.5f, 1};
        SceneObject* content = uiChild(*shelfPanel, "SeasoningContent", {3, 1});
        content->setPosition({0, -3, 0});
        for (int i = 0; i < 2; ++i) {
            SceneObject* b = uiChild(*content, ("Seasoning" + std::to_string(i)).c_str(), {1, 1});
            // The jars stand at x 0 and 1.5 and are one unit wide, which leaves half a unit
            // between them.
            b->setLocalPosition({i * 1.5f, 0, 0});
            b->add<platform::Image>();
            b->add<SeasoningsController>();
            // The lock must stay the jar's first child, as the tests read it by child(0). It
            // starts hidden, so a visible one was shown by the station.
            SceneObject* lock = uiChild(*b, "Lock", {0.3f, 0.3f});
            lock->setLocalPosition({0.3f, 0.3f, 0});
            lock->setActive(false);
            SceneObject* name = uiChild(*shelfPanel, ("Label" + std::to_string(i)).c_str(), {1, 0.3f});
            filling(*name, "Text")->add<platform::Text>();
            // Label i belongs to jar i, and its words are on the label's first child.
            c.labelsNames.emplace_back(name);
        }
        c.checkedImage = Ref(uiChild(*shelfPanel, "CheckedImage", {0.3f, 0.3f}));
        SceneObject* shelfHint = uiChild(*shelfPanel, "SeasoningHint", {0.5f, 0.5f});
        shelfHint->add<platform::Image>();
        shelfHint->add<CheeseTutorial>();
        addAnimator(*shelfHint, "hint_choose");
        c.seassoningTutorial = Ref(shelfHint);
        canvas->createChild("DownSide")->add<platform::AudioSource>().playOnAwake = false;
        // Moving the owning pointers does not move the objects, so the references collected above
        // stay good.
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    // The scene as the player arrives from the cheese-and-toppings scene.
    void open() {
        manager().indexOfScene = 6;
        enter("BakeAndSeasonings");
        stepFrames(1);
    }

    // Looked up at each call and not kept, because opening the scene again makes a new controller.
    // The scene must be open, as the result is dereferenced at once.
    Baking_Seasoning_SceneController& station() { return *Baking_Seasoning_SceneController::of(engine()); }
    SceneObject& at(const std::string& path) { return *engine().find(path); }
    BakingTutorial& bakeHint() { return *station().bakeHint(); }
    bool interactable(const std::string& path) { return at(path).get<platform::Button>()->interactable; }
    std::string clockWords() { return station().clockText->get<platform::Text>()->text; }
    // Counts presses, not a position: each one moves the clock on from where it stands. The number
    // equals the setting only from 0, as in a newly opened scene, and only below twelve, where the
    // clock wraps.
    void setClock(int presses) {
        for (int i = 0; i < presses; ++i)
            station().changeTime();
    }
    Vec2 screenOf(Vec2 world) { return platform::Camera::main(engine())->worldToScreen(world); }
    // A tap at a world point: enter on the press, as on a touch screen.
    void tapPizzaAt(Vec2 world) {
        // Enter and leave are told to the station directly; only the press and the release go
        // through the input. Each of those gets a frame of its own, so the finger is seen down
        // before it is up.
        station().pointerEnteredPizza();
        input().pointerDown(0, screenOf(world));
        stepFrames(1);
        input().pointerUp(0, screenOf(world));
        stepFrames(1);
        station().pointerLeftPizza();
    }

    // The jars, the station and the manager point at entries inside this vector, and the tests
    // compare those addresses. Adding or removing entries while a scene is open could leave the
    // pointers dangling.
    std::shared_ptr<Seasonings> catalogue;
};

} // namespace bake_test
